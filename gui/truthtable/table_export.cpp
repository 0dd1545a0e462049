#include "truthtable/table_export.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "app/dialogs.h"
#include "board/circuit.h"
#include "files/safe_save.h"
#include "truthtable/table_csv.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

namespace {

const QString kExportTitle = QStringLiteral("Exporter la table (CSV)");
const QString kCsvFilter = QStringLiteral("Tables (*.csv)|*.csv");
const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");

// The circuit's file name with .csv in place of .gvl; "table.csv" for a circuit never saved.
QString suggestedName(const gvl::Circuit &circuit)
{
    const QString name = QString::fromStdString(circuit.circuitFileName);
    if (!circuit.hasFileName || name.isEmpty())
        return QStringLiteral("table.csv");
    return QFileInfo(name).completeBaseName() + QStringLiteral(".csv");
}

}  // namespace

bool exportTableCsv(TruthTableWindow &window, Dialogs &dialogs)
{
    QString path;
    for (;;) {
        path = dialogs.saveFileName(kExportTitle, kCsvFilter, QStringLiteral("csv"), suggestedName(window.circuit()));
        if (path.isEmpty())
            return false;
        if (!QFileInfo::exists(path))
            break;
        const QString question = path + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?");
        if (dialogs.message(question, kExportTitle, MessageButtons::YesNo, MessageIcon::Warning) == Answer::Yes)
            break;
    }
    const std::string text = gvl::tableCsv(window.table());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string reason = gvl::saveFileSafely(
        QFile::encodeName(path).toStdString(),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
    QApplication::restoreOverrideCursor();
    if (!reason.empty()) {
        dialogs.message(path + QStringLiteral("\n\n") + QString::fromStdString(reason), kErrorTitle,
                        MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return true;
}

}  // namespace gvl::gui
