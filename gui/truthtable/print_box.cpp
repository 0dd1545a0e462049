/*
 * Builds the print panel of a truth-table window as a raised frame laid out in twips and kept
 * hidden until openBox shows it over the window. openBox fills in the print destination,
 * recomputes the offered choices and disables the window's menus; closeBox, reached from Annuler,
 * the close picture or a confirmed print, hides the panel and gives the menus back their earlier
 * states. Every tick of a check box reruns offerChoices, which asks the core's printBoxState what
 * is allowed for the table's input count. confirmBox closes the panel and then sends each ticked
 * print, in a fixed order, into one PrintDocument.
 */
#include "truthtable/print_box.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include "app/accessible_names.h"
#include "app/dialogs.h"
#include "app/images.h"
#include "app/main_window.h"
#include "truthtable/lab_sheet_print.h"
#include "truthtable/print_choices.h"
#include "truthtable/print_commands.h"
#include "truthtable/printing.h"
#include "truthtable/screen_text.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

namespace {

// Places in twips inside the box.
constexpr int kBoxWidth = 4500;
constexpr int kBoxHeight = 3820;
constexpr int kTitleHeight = 330;

// The menu names that setMenusEnabled looks up with window_.item; a name the window does not have
// is skipped, not treated as an error.
const char *const kMenus[] = {"Fichier", "affichage", "Aide"};

// The close picture: a cross in a small square.
QPixmap closePicture(int side)
{
    QPixmap pix(side, side);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QApplication::palette().color(QPalette::Button));
    // The square is offset by half a pixel so that its one-pixel border falls on pixel centres
    // instead of blurring over two pixels.
    p.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    p.setPen(QPen(Qt::black, 1.6));
    // The cross is inset 4 pixels on each side; with side 14 its strokes run from (4,4) to (10,10)
    // and from (10,4) to (4,10).
    p.drawLine(QPointF(4, 4), QPointF(side - 4, side - 4));
    p.drawLine(QPointF(side - 4, 4), QPointF(4, side - 4));
    return pix;
}

}  // namespace

PrintBox::PrintBox(MainWindow &main, TruthTableWindow &window, QWidget *parent)
    : QFrame(parent), main_(main), window_(window)
{
    setObjectName(QStringLiteral("ImpTVEquaBD"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The panel sits at its parent's top left corner, its size taken from the twip constants
    // above.
    setGeometry(twipsRect(0, 0, kBoxWidth, kBoxHeight));

    // The title bar in the highlight colour: a printer, the word Imprimer and the close picture.
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("ImpTitre"));
    title->setAutoFillBackground(true);
    QPalette highlight = title->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Highlight));
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::HighlightedText));
    title->setPalette(highlight);
    // The title bar is inset 30 twips on every side of the frame, hence a width 60 twips less than
    // the box.
    title->setGeometry(twipsRect(30, 30, kBoxWidth - 60, kTitleHeight));
    auto *icon = new QLabel(title);
    icon->setPixmap(Images::icon(ImageList::imlIcons, 4).pixmap(16, 16));
    icon->setGeometry(3, 3, 16, 16);
    auto *word = new QLabel(QStringLiteral("Imprimer"), title);
    QFont bold = word->font();
    bold.setBold(true);
    word->setFont(bold);
    // The word uses title->height(), so this must come after the bar's geometry is set above; it
    // then fills the bar vertically.
    word->setGeometry(24, 0, 120, title->height());
    image4_ = new QLabel(title);
    image4_->setObjectName(QStringLiteral("Image4"));
    image4_->setPixmap(closePicture(14));
    // The close picture sits 18 pixels from the bar's right edge and is centred vertically; with a
    // bar 22 pixels high its top is at (22 - 14) / 2 = 4.
    image4_->setGeometry(title->width() - 18, (title->height() - 14) / 2, 14, 14);
    // A QLabel has no click signal, so the panel filters its events and eventFilter turns a mouse
    // press into cancelBox.
    image4_->installEventFilter(this);

    auto *label = new QLabel(QStringLiteral("Imprimante:"), this);
    label->move(twipsToPixels(150), twipsToPixels(480));
    // adjustSize must run before the label's geometry is read below, so the printer name starts
    // just past the label's real text width.
    label->adjustSize();
    // The printer's name follows the label.
    nomImprimante_ = new QLabel(this);
    nomImprimante_->setObjectName(QStringLiteral("Nomimprimante"));
    const int nameLeft = label->geometry().right() + 6;
    // The name's right edge stops 150 twips from the panel's edge, matching the label's left
    // margin; openBox elides long text to this width.
    nomImprimante_->setGeometry(nameLeft, label->y(), width() - nameLeft - twipsToPixels(150), label->height());

    auto *frame = new QGroupBox(QStringLiteral("Impression"), this);
    frame->setObjectName(QStringLiteral("Impression"));
    frame->setGeometry(twipsRect(150, 850, kBoxWidth - 300, 2070));
    tvCheck_ = new QCheckBox(QStringLiteral("Table de vérité"), frame);
    tvCheck_->setObjectName(QStringLiteral("TVCheck"));
    // The four check boxes are 420 twips apart vertically, all at the same left margin inside the
    // group box.
    tvCheck_->setGeometry(twipsRect(250, 330, 3500, 300));
    equaCheck_ = new QCheckBox(QStringLiteral("Equations logiques"), frame);
    equaCheck_->setObjectName(QStringLiteral("Equacheck"));
    equaCheck_->setGeometry(twipsRect(250, 750, 3500, 300));
    ficheCheck_ = new QCheckBox(QStringLiteral("Fiche complète"), frame);
    ficheCheck_->setObjectName(QStringLiteral("FicheCheck"));
    ficheCheck_->setGeometry(twipsRect(250, 1170, 3500, 300));
    karnaughCheck_ = new QCheckBox(QStringLiteral("Tableaux de Karnaugh"), frame);
    karnaughCheck_->setObjectName(QStringLiteral("KarnaughCheck"));
    karnaughCheck_->setGeometry(twipsRect(250, 1590, 3500, 300));

    imprimok_ = new QPushButton(QStringLiteral("OK"), this);
    imprimok_->setObjectName(QStringLiteral("Imprimok"));
    imprimok_->setGeometry(twipsRect(600, 3120, 1400, 450));
    annuler_ = new QPushButton(QStringLiteral("Annuler"), this);
    annuler_->setObjectName(QStringLiteral("Annuler"));
    annuler_->setGeometry(twipsRect(2500, 3120, 1400, 450));
    connect(imprimok_, &QPushButton::clicked, this, &PrintBox::confirmBox);
    for (QCheckBox *check : {tvCheck_, equaCheck_, ficheCheck_, karnaughCheck_})
        connect(check, &QCheckBox::toggled, this, &PrintBox::offerChoices);
    connect(annuler_, &QPushButton::clicked, this, &PrintBox::cancelBox);
    describeForScreenReaders(this, QStringLiteral("Imprimer"),
                             QStringLiteral("Cochez ce qu'il faut imprimer : la table de vérité, les équations "
                                            "logiques, la fiche complète, les tableaux de Karnaugh."));

    // The panel starts hidden; only openBox shows it.
    hide();
}

void PrintBox::openBox()
{
    // open_ is what printBoxOpen reports until closeBox clears it.
    open_ = true;
    // Where the print goes: a long path loses its middle, the whole of it is in the tooltip.
    const QString destination = printDestination();
    nomImprimante_->setToolTip(destination);
    nomImprimante_->setText(nomImprimante_->fontMetrics().elidedText(destination, Qt::ElideMiddle,
                                                                      nomImprimante_->width()));
    // The check boxes keep their ticks from the last opening, so the offered choices are
    // recomputed before the panel is shown.
    offerChoices();
    show();
    raise();
    // Disabling the menus comes last and records their states, which closeBox restores.
    setMenusEnabled(false);
}

void PrintBox::offerChoices()
{
    // A Karnaugh tick counts only while its box is enabled, so a tick left on a greyed box cannot
    // make OK available.
    const gvl::PrintBoxState state = gvl::printBoxState(
        window_.table().tableInputCount, {tvCheck_->isChecked(), equaCheck_->isChecked(), ficheCheck_->isChecked(),
                                          karnaughCheck_->isChecked() && karnaughCheck_->isEnabled()});
    // The core's state decides both the enabling and the tooltip text that explains a refusal.
    karnaughCheck_->setEnabled(state.mapsOffered());
    karnaughCheck_->setToolTip(QString::fromUtf8(state.mapsRefusal));
    imprimok_->setEnabled(state.okEnabled());
    imprimok_->setToolTip(QString::fromUtf8(state.okRefusal));
}

void PrintBox::cancelBox() { closeBox(); }

void PrintBox::confirmBox()
{
    const bool table = tvCheck_->isChecked(), equations = equaCheck_->isChecked();
    // The same rule as offerChoices: a ticked but disabled Karnaugh box does not ask for the maps.
    const bool sheet = ficheCheck_->isChecked(), maps = karnaughCheck_->isChecked() && karnaughCheck_->isEnabled();
    // With nothing to print the panel stays open and only beeps.
    if (!table && !equations && !sheet && !maps) {
        main_.dialogs().beep();
        return;
    }
    // The panel is hidden and the menus restored before any print runs, including the questions
    // and file dialog the prints may open.
    closeBox();
    // Both prints go into one document, the table first.
    PrintDocument document(main_.dialogs(), pdfNameFor(window_.circuit().circuitFileName));
    // The prints run in this fixed order and their results are ignored: cancelling the table's
    // sheet question still lets the later ticked prints go on, while a failed document hands them
    // no page.
    if (table)
        printTruthTable(window_, main_.dialogs(), document);
    if (equations)
        printEquations(window_, document);
    if (sheet)
        printLabSheet(window_, document);
    if (maps)
        printKarnaughMaps(window_, document);
    // finish ends the shared document once for all the prints and reports a failure in one
    // message.
    document.finish();
}

void PrintBox::closeBox()
{
    // The menus come back before the panel is hidden, using the states recorded at opening.
    setMenusEnabled(true);
    open_ = false;
    hide();
}

// The menus and their items: a disabled menu also keeps its items' keys from acting.
void PrintBox::setMenusEnabled(bool enabled)
{
    if (!enabled) {
        // Only the states from this opening are kept.
        menuStates_.clear();
        for (const char *name : kMenus) {
            QAction *menu = window_.item(QString::fromUtf8(name));
            if (!menu)
                continue;
            // Each menu's own action is disabled along with every item of its menu, so the items'
            // keys stop acting too.
            QList<QAction *> actions{menu};
            if (menu->menu())
                actions += menu->menu()->actions();
            for (QAction *a : actions) {
                // Each item's prior state is recorded before it is disabled, so an item that was
                // already greyed stays greyed after closing.
                menuStates_.insert(a, a->isEnabled());
                a->setEnabled(false);
            }
        }
        return;
    }
    // Every recorded action gets back exactly the state it had when the panel opened.
    for (auto it = menuStates_.cbegin(); it != menuStates_.cend(); ++it)
        it.key()->setEnabled(it.value());
    menuStates_.clear();
}

bool PrintBox::eventFilter(QObject *watched, QEvent *event)
{
    // Only a press on the close picture is handled here and consumed; every other event goes on to
    // QFrame.
    if (watched == image4_ && event->type() == QEvent::MouseButtonPress) {
        cancelBox();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace gvl::gui
