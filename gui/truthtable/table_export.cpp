#include "truthtable/table_export.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "app/dialogs.h"
#include "app/wait_cursor.h"
#include "board/circuit.h"
#include "files/circuit_recognition.h"
#include "files/safe_save.h"
#include "truthtable/table_csv.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

namespace {

const QString kExportTitle = QStringLiteral("Exporter la table (CSV)");
// The semicolon first: French spreadsheet programs read it as the separator.
const QString kCsvFilter = QStringLiteral("Tables CSV, séparateur point-virgule (*.csv)|*.csv|"
                                          "Tables CSV, séparateur virgule (*.csv)|*.csv");
constexpr char kSeparatorOfType[] = {gvl::kCsvSemicolon, gvl::kCsvComma};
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

namespace {

// The file chosen in the save dialog, and the file type picked there when
// `type` is given; a file already there is replaced only when the user says
// so. Empty when cancelled.
QString chosenPath(Dialogs &dialogs, const QString &title, const QString &filter, const QString &suffix,
                   const QString &suggestedName, int *type, const PathRefusal &refusal = {})
{
    for (;;) {
        const QString path = type ? dialogs.saveFileNameOfType(title, filter, suffix, suggestedName, *type)
                                  : dialogs.saveFileName(title, filter, suffix, suggestedName);
        if (path.isEmpty())
            return path;
        if (const QString refused = refusal ? refusal(path) : QString(); !refused.isEmpty()) {
            dialogs.message(refused, title, MessageButtons::Ok, MessageIcon::Warning);
            continue;
        }
        // What is exported here is never a circuit: it goes over no circuit.
        if (const std::string refused = gvl::circuitOverwriteRefusal(QFile::encodeName(path).toStdString());
            !refused.empty()) {
            dialogs.message(path + QStringLiteral("\n\n") + QString::fromStdString(refused), title, MessageButtons::Ok,
                            MessageIcon::Warning);
            continue;
        }
        if (!QFileInfo::exists(path))
            return path;
        const QString question = path + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?");
        if (dialogs.message(question, title, MessageButtons::YesNo, MessageIcon::Warning) == Answer::Yes)
            return path;
    }
}

// The text written to `path` through the careful save; a read-only file is
// asked again. False when not written (the reason shown).
bool writeText(Dialogs &dialogs, const QString &title, const QString &path, const std::string &text)
{
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t *>(text.data()), text.size());
    const std::string target = QFile::encodeName(path).toStdString();
    std::optional<WaitCursor> hourglass(std::in_place);
    gvl::SaveOutcome saved = gvl::saveFileSafely(target, bytes);
    hourglass.reset();
    if (saved.readOnly) {
        // A read-only file is replaced only when the user says so, as a circuit file is.
        const QString question =
            path + QStringLiteral("\n\nCe fichier est en lecture seule.\nVoulez-vous le remplacer quand même ?");
        if (dialogs.message(question, title, MessageButtons::YesNo, MessageIcon::Warning) != Answer::Yes)
            return false;
        const WaitCursor hourglassAgain;
        saved = gvl::saveFileSafely(target, bytes, gvl::ReadOnlyTarget::Replace);
    }
    if (!saved.ok()) {
        dialogs.message(path + QStringLiteral("\n\n") + QString::fromStdString(saved.error), kErrorTitle,
                        MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    if (!saved.notice.empty())
        dialogs.message(path + QStringLiteral("\n\n") + QString::fromStdString(saved.notice), title,
                        MessageButtons::Ok, MessageIcon::Warning);
    return true;
}

}  // namespace

bool exportTextFile(Dialogs &dialogs, const QString &title, const QString &filter, const QString &suffix,
                    const QString &suggestedName, const std::string &text, const PathRefusal &refusal)
{
    const QString path = chosenPath(dialogs, title, filter, suffix, suggestedName, nullptr, refusal);
    return !path.isEmpty() && writeText(dialogs, title, path, text);
}

bool exportTableCsv(TruthTableWindow &window, Dialogs &dialogs)
{
    int type = 0;
    const QString path =
        chosenPath(dialogs, kExportTitle, kCsvFilter, QStringLiteral("csv"), suggestedName(window.circuit()), &type);
    return !path.isEmpty() &&
           writeText(dialogs, kExportTitle, path,
                     gvl::csvFile(gvl::tableCsv(window.table(), kSeparatorOfType[type == 1 ? 1 : 0])));
}

}  // namespace gvl::gui
