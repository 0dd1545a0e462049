/*
 * Shows one truth-table output as a Karnaugh map rendered from SVG. refresh rebuilds the output
 * list from the current table and then calls showMap. showMap also runs whenever the list or the
 * sum/product switch changes: it recomputes map_ and svg_ and passes the SVG to KarnaughView, or
 * clears them and shows the core's message when no map can be drawn. saveSvg writes svg_ exactly
 * as it was last shown.
 */
#include "truthtable/karnaugh_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/accessible_names.h"
#include "app/dialogs.h"
#include "board/circuit.h"
#include "files/safe_save.h"
#include "truthtable/karnaugh_drawing.h"
#include "truthtable/product_of_sums.h"
#include "truthtable/table_export.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

namespace {

const QString kSaveTitle = QStringLiteral("Enregistrer le tableau de Karnaugh (SVG)");
const QString kSvgFilter = QStringLiteral("Images SVG (*.svg)|*.svg");

}  // namespace

KarnaughView::KarnaughView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KarnaughView"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setMinimumSize(240, 180);
}

void KarnaughView::setFigure(const std::string &svg)
{
    // A failed load leaves renderer_ invalid, so paintEvent draws nothing over the white
    // background.
    renderer_.load(QByteArray::fromStdString(svg));
    // The size hint follows the figure's own size, so the layout has to be told that it changed.
    updateGeometry();
    update();
}

void KarnaughView::clearFigure()
{
    // An empty byte array makes the renderer invalid, which hides the figure and returns the size
    // hint to 480 by 360.
    renderer_.load(QByteArray());
    update();
}

QSize KarnaughView::sizeHint() const
{
    return renderer_.isValid() ? renderer_.defaultSize() : QSize(480, 360);
}

void KarnaughView::paintEvent(QPaintEvent *)
{
    if (!renderer_.isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // At its own size when it fits, else smaller; centred.
    QSizeF size = renderer_.defaultSize();
    // The figure is never enlarged. For example, a 600 by 400 figure in a 300 by 400 view gives
    // min(1, 0.5, 1) = 0.5, so it is drawn 300 by 200 at y = 100.
    const double scale = std::min({1.0, width() / size.width(), height() / size.height()});
    size *= scale;
    renderer_.render(&p, QRectF((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                                size.height()));
}

KarnaughWindow::KarnaughWindow(TruthTableWindow &window, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window), window_(window), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Karnaugh"));
    setWindowTitle(QStringLiteral("Tableau de Karnaugh - ") +
                   QString::fromStdString(window.circuit().circuitFileName));

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Sortie :"), this);
    outputs_ = new QComboBox(this);
    outputs_->setObjectName(QStringLiteral("KarnaughSortie"));
    outputs_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(outputs_);
    sum_ = new QRadioButton(QStringLiteral("Somme de produits"), this);
    sum_->setObjectName(QStringLiteral("KarnaughSomme"));
    product_ = new QRadioButton(QStringLiteral("Produit de sommes"), this);
    product_->setObjectName(QStringLiteral("KarnaughProduit"));
    // Sum of products is the default; the button group makes the two buttons exclusive.
    sum_->setChecked(true);
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(sum_);
    kinds->addButton(product_);
    save_ = new QPushButton(QStringLiteral("Enregistrer en SVG..."), this);
    save_->setObjectName(QStringLiteral("KarnaughSVG"));
    top->addWidget(label);
    top->addWidget(outputs_);
    top->addSpacing(16);
    top->addWidget(sum_);
    top->addWidget(product_);
    top->addStretch(1);
    top->addWidget(save_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("KarnaughMessage"));
    message_->setWordWrap(true);
    message_->hide();
    view_ = new KarnaughView(this);
    view_->setAccessibleName(QStringLiteral("Tableau de Karnaugh"));

    auto *box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(message_);
    box->addWidget(view_, 1);

    // Only sum_'s toggled signal is connected, because switching between the two exclusive buttons
    // always toggles sum_, so each switch redraws once.
    connect(outputs_, &QComboBox::currentIndexChanged, this, [this] { showMap(); });
    connect(sum_, &QRadioButton::toggled, this, [this] { showMap(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveSvg(); });
    describeForScreenReaders(this, QStringLiteral("Tableau de Karnaugh"),
                             QStringLiteral("Le tableau de Karnaugh de la sortie choisie, avec les groupes de sa "
                                            "somme de produits ou de son produit de sommes minimal."));
    // Filled from the table at once, so the window never opens empty.
    refresh();
}

bool KarnaughWindow::productOfSums() const { return product_->isChecked(); }

void KarnaughWindow::refresh()
{
    const gvl::TruthTable &table = window_.table();
    const QString chosen = outputs_->currentText();
    {
        // Blocked so that clearing and refilling the list does not redraw on each change; showMap
        // runs once afterwards.
        const QSignalBlocker block(outputs_);
        outputs_->clear();
        if (gvl::mapDrawn(table.tableInputCount))
            for (const gvl::TableColumn &c : gvl::tableColumns(table))
                outputs_->addItem(QString::fromStdString(c.name), c.valueColumn);
        const int again = outputs_->findText(chosen);
        // Falls back to the first entry when the previous choice is no longer in the list.
        outputs_->setCurrentIndex(again >= 0 ? again : 0);
    }
    showMap();
}

void KarnaughWindow::showMap()
{
    const gvl::TruthTable &table = window_.table();
    // Both checks are needed, because the input count may allow a map while the list holds no
    // columns.
    const bool drawn = gvl::mapDrawn(table.tableInputCount) && outputs_->count() > 0;
    outputs_->setEnabled(drawn);
    sum_->setEnabled(drawn);
    product_->setEnabled(drawn);
    save_->setEnabled(drawn);
    if (!drawn) {
        // Emptying svg_ also makes saveSvg return false before any dialog opens.
        map_ = {};
        svg_.clear();
        view_->clearFigure();
        message_->setText(QString::fromUtf8(gvl::noMapMessage(table.tableInputCount)));
        message_->show();
        return;
    }
    message_->hide();
    // The value column stored with the entry, not its position in the list, chooses the column.
    const int valueColumn = outputs_->currentData().toInt();
    map_ = gvl::karnaughMap(table.tableInputCount, gvl::columnValues(table, valueColumn), gvl::tableInputNames(table),
                            productOfSums());
    svg_ = gvl::karnaughSvg(map_, outputs_->currentText().toStdString());
    view_->setFigure(svg_);
}

bool KarnaughWindow::saveSvg()
{
    if (svg_.empty())
        return false;
    const gvl::Circuit &circuit = window_.circuit();
    QString base = QFileInfo(QString::fromStdString(circuit.circuitFileName)).completeBaseName();
    // A circuit never saved, or one whose name has no base, suggests karnaugh_<output>.svg.
    if (!circuit.hasFileName || base.isEmpty())
        base = QStringLiteral("karnaugh");
    const QString suggested = base + QStringLiteral("_") + outputs_->currentText() + QStringLiteral(".svg");
    // The map never goes over the circuit's own file.
    auto notTheCircuit = [&circuit](const QString &path) {
        // Only a path that names the circuit's existing file gets the message; any other path gets
        // an empty string.
        if (circuit.hasFileName && sameExistingFile(QFile::encodeName(path).toStdString(), circuit.circuitPath))
            return path + QStringLiteral("\n\nC'est le fichier du circuit : choisissez un autre nom.");
        return QString();
    };
    return exportTextFile(dialogs_, kSaveTitle, kSvgFilter, QStringLiteral("svg"), suggested, svg_, notTheCircuit);
}

}  // namespace gvl::gui
