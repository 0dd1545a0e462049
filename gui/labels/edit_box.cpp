/*
 * Builds the small entry panels that float over the board from an EditBoxLayout; renameBoxLayout
 * and titleBoxLayout give the two layouts in use. The constructor lays out a title bar in the
 * highlight colour, the prompt lines, one line edit and the buttons "OK" and "Annuler", then hides
 * the panel. open() fills the text box, places the panel, shows it and gives the text box the
 * focus. The panel never acts on the text itself: it only emits accepted or cancelled, and its
 * owner reads edit() and hides it.
 */
#include "labels/edit_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/accessible_names.h"
#include "labels/names.h"

namespace gvl::gui {

// Names take at most gvl::kMaxNameLength characters; the prompt is split over two labels in a 170
// by 140 pixel panel.
EditBoxLayout renameBoxLayout()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setBold(true);
    return {QStringLiteral("BoiteNewname"),
            QStringLiteral("Changer le nom"),
            QStringLiteral("Newnameclose"),
            {QStringLiteral("Entrez le nouveau "), QStringLiteral("nom ici:")},
            QStringLiteral("Newname"),
            font,
            gvl::kMaxNameLength,
            QStringLiteral("NewnameOK"),
            QStringLiteral("Newnamecancel"),
            QSize(170, 140)};
}

// No length limit of its own: the title's text is checked when it is accepted.
EditBoxLayout titleBoxLayout()
{
    QFont font(QStringLiteral("MS Sans Serif"), 12);
    font.setBold(true);
    return {QStringLiteral("Entrertitre"),
            QStringLiteral("Ajouter un titre"),
            QStringLiteral("Titreclose"),
            {QStringLiteral("Entrez votre titre ici :")},
            QStringLiteral("titlecir"),
            font,
            0,
            QStringLiteral("TitreOK"),
            QStringLiteral("TitreAnnul"),
            QSize(400, 130)};
}

EditBox::EditBox(const EditBoxLayout &layout, QWidget *parent) : QFrame(parent)
{
    setObjectName(layout.name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // A fixed size: the layout cannot grow the panel, so the contents have to fit in layout.size.
    setFixedSize(layout.size);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 6);
    column->setSpacing(4);

    // The title bar in the system highlight colour.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("bar"));
    // Without this attribute a plain QWidget does not paint its style-sheet background.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(22);
    const QPalette system = QApplication::palette();
    // The colours are read from the application palette once, when the panel is built; the #bar
    // selector keeps the background on the bar alone, while the QLabel rule colours the caption.
    bar->setStyleSheet(QStringLiteral("#bar { background-color: %1; } QLabel { color: %2; }")
                           .arg(system.color(QPalette::Active, QPalette::Highlight).name(),
                                system.color(QPalette::Active, QPalette::HighlightedText).name()));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 1, 1, 1);
    auto *caption = new QLabel(layout.caption, bar);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    caption->setFont(captionFont);
    barRow->addWidget(caption, 1);
    auto *close = new QToolButton(bar);
    close->setObjectName(layout.closeName);
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize(QSize(10, 10));
    close->setAccessibleName(QStringLiteral("Fermer"));
    close->setToolTip(QStringLiteral("Fermer"));
    // The close picture gives the same signal as "Annuler".
    connect(close, &QToolButton::clicked, this, &EditBox::cancelled);
    barRow->addWidget(close);
    column->addWidget(bar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->setSpacing(2);
    QLabel *lastLine = nullptr;
    for (const QString &line : layout.prompt)
        body->addWidget(lastLine = new QLabel(line, this));
    edit_ = new QLineEdit(this);
    // The last prompt label becomes the buddy that names the text box; with no prompt lines the
    // caption names it instead.
    if (lastLine)
        lastLine->setBuddy(edit_);
    else
        edit_->setAccessibleName(layout.caption);
    edit_->setObjectName(layout.editName);
    edit_->setFont(layout.editFont);
    // A value of 0 or less leaves QLineEdit's own default limit.
    if (layout.maxLength > 0)
        edit_->setMaxLength(layout.maxLength);
    // Enter in the text box counts as "OK".
    connect(edit_, &QLineEdit::returnPressed, this, &EditBox::accepted);
    body->addWidget(edit_);
    column->addLayout(body);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(layout.okName);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(layout.cancelName);
    connect(ok, &QPushButton::clicked, this, &EditBox::accepted);
    connect(cancel, &QPushButton::clicked, this, &EditBox::cancelled);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // The prompt lines are joined with spaces into one description.
    describeForScreenReaders(this, layout.caption, layout.prompt.join(QLatin1Char(' ')));

    // Hidden from the start; only open() shows it.
    hide();
}

void EditBox::open(const QString &text, QPoint topLeft)
{
    edit_->setText(text);
    // Selecting everything lets typing replace the old text; the focus is set last because a
    // hidden widget cannot take it.
    edit_->selectAll();
    move(topLeft);
    show();
    raise();
    edit_->setFocus();
}

void EditBox::keyPressEvent(QKeyEvent *event)
{
    // Escape is handled here and not passed on; every other key goes to QFrame.
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace gvl::gui
