/*
 * Builds the two picker panels from constant tables. Each PickerLayout gives a panel's name, its
 * place and size in twips, and its PickerButton rows. The constructor turns each row into a tool
 * button that shows the part's picture and emits toolChosen with the row's tool code when clicked.
 * Each button is also given to a KeyNavigation, so the arrows and Enter move among them, and the
 * panel starts hidden.
 */
#include "editing/picker_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include "app/images.h"
#include "editing/edit_state.h"
#include "editing/key_navigation.h"

namespace gvl::gui {

namespace {

// At 15 twips to a pixel, a 585-twip panel height becomes 39 pixels.
constexpr double kTwipsPerPixel = 15.0;

// Each row gives the button's name, its tooltip, the tool code it emits and its picture in
// ImaList.
const PickerButton kChipButtons[] = {
    {"CommandEt3", "Trois portes ET à 3 entrées", kToolChipEt3, 27},
    {"CommandEt4", "Deux portes ET à 4 entrées", kToolChipEt4, 29},
    {"CommandOu3", "Trois portes OU à 3 entrées", kToolChipOu3, 28},
    {"CommandOu4", "Deux portes OU à 4 entrées", kToolChipOu4, 30},
    {"Dec", "Décodeur BCD/7 segments", kToolDecoder, 19},
    {"Adt1", "Aditionneur 1 bit", kToolAdder1, 31},
    {"Adt2", "Aditionneur complet 2 bits", kToolAdder2, 21},
    {"Adt4", "Aditionneur complet 4 bits", kToolAdder4, 22},
};

const PickerButton kLinkButtons[] = {
    {"ButtonVcc", "Vcc", kToolVcc, 25},
    {"buttonmasse", "Masse", kToolGround, 26},
};

// The last number is the button count that the constructor loops up to, so it must not exceed the
// length of the table it names: 8 rows here, 2 for the links.
const PickerLayout kMenuchips{"Menuchips", 7300, 4280, 3975, 585, kChipButtons, 8};
const PickerLayout kMenuliaison{"menuliaison", 10185, 6480, 1080, 585, kLinkButtons, 2};

// Rounds to the nearest pixel: 7300 twips / 15 = 486.67, giving 487.
int px(int twips) { return qRound(twips / kTwipsPerPixel); }

// The part's board picture, fitted into a square icon with its proportions kept.
QIcon partIcon(int picture, int side)
{
    // The pixmap is cleared to transparent first, so a picture that has no renderer leaves a blank
    // icon rather than uninitialised pixels.
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    if (QSvgRenderer *r = Images::renderer(Images::path(ImageList::ImaList, picture))) {
        QSizeF size = r->viewBoxF().size();
        // A view box with no width or height would scale to nothing, so the whole square is used
        // instead.
        if (size.isEmpty())
            size = QSizeF(side, side);
        size.scale(side, side, Qt::KeepAspectRatio);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Centres the scaled picture: a 2:1 picture in a 29-pixel square becomes 29 by 14.5 and is
        // drawn 7.25 pixels from the top.
        r->render(&p, QRectF((side - size.width()) / 2, (side - size.height()) / 2, size.width(), size.height()));
    }
    return QIcon(pm);
}

}  // namespace

const PickerLayout &menuchipsLayout() { return kMenuchips; }
const PickerLayout &menuliaisonLayout() { return kMenuliaison; }

PickerPanel::PickerPanel(const PickerLayout &layout, QWidget *parent) : QFrame(parent)
{
    setObjectName(QString::fromUtf8(layout.name));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // Place and size come from the layout in twips, converted by px, so the panel sits at a fixed
    // spot over the board.
    setGeometry(px(layout.left), px(layout.top), px(layout.width), px(layout.height));

    keys_ = new KeyNavigation(this);
    // The accessible name is chosen by button count, so a layout with more than 2 buttons is
    // announced as the chip picker.
    setAccessibleName(layout.buttonCount > 2 ? QStringLiteral("Circuits intégrés") : QStringLiteral("Vcc / Masse"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    // For a 585-twip panel this is 39 - 4 = 35 pixels, and each icon is drawn 6 pixels smaller
    // again, at 29.
    const int side = px(layout.height) - 4;
    for (int i = 0; i < layout.buttonCount; ++i) {
        const PickerButton &b = layout.buttons[i];
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setToolTip(QString::fromUtf8(b.tooltip));
        button->setIcon(partIcon(b.picture, side - 6));
        button->setIconSize(QSize(side - 6, side - 6));
        button->setAutoRaise(false);
        button->setProperty("toolCode", b.toolCode);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const int code = b.toolCode;
        // The tool code is captured by value, so each button emits the code of its own row.
        connect(button, &QToolButton::clicked, this, [this, code] { emit toolChosen(code); });
        row->addWidget(button);
        buttons_ << button;
        button->setAccessibleName(QString::fromUtf8(b.tooltip));
        button->setAccessibleDescription(QStringLiteral("Prend cet élément à placer sur la plaque"));
        keys_->add(button);
    }
    // The panel stays hidden until the tool box shows it.
    setVisible(false);
}

void PickerPanel::focusFirstButton() { keys_->focusFirst(); }

QToolButton *PickerPanel::button(const QString &name) const
{
    // A linear search by object name, where the first match wins, so button names within a layout
    // should differ.
    for (QToolButton *b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

}  // namespace gvl::gui
