/*
 * Builds the about dialog: an icon, then four centred labels in the order programName,
 * versionText, description and licence, then an OK button that accepts the dialog. The name,
 * version and description texts also make up the description given to screen readers, so they are
 * kept as static functions both uses share. The width is fixed, and the wrapped labels take
 * whatever height their text needs.
 */
#include "app/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accessible_names.h"
#include "app/images.h"

namespace gvl::gui {

QString AboutWindow::programName() { return QStringLiteral("GRAVELUNE"); }

// GRAVELUNE_VERSION must expand to a string literal, since it is passed to QStringLiteral.
QString AboutWindow::versionText() { return QStringLiteral("Version %1").arg(QStringLiteral(GRAVELUNE_VERSION)); }

QString AboutWindow::description()
{
    return QStringLiteral("Atelier de logique numérique pour apprendre : montez un circuit combinatoire sur une "
                          "plaque d'essais, testez-le avec ses interrupteurs, puis lisez sa table de vérité et ses "
                          "équations logiques.");
}

QString AboutWindow::licence()
{
    return QStringLiteral("Ce programme est un logiciel libre : vous pouvez le redistribuer et le modifier selon "
                          "les termes de la licence publique générale GNU (GPL), version 3 ou toute version "
                          "ultérieure. Il est fourni sans aucune garantie.");
}

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("A propos de Gravelune"));
    setModal(true);
    // Removes the context-help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 16, 20, 12);

    auto *icon = new QLabel(this);
    icon->setPixmap(Images::pixmap(Images::path(QStringLiteral("app_icon")), QSize(48, 48)));
    icon->setAlignment(Qt::AlignHCenter);
    layout->addWidget(icon);

    // Each label gets an object name and centring, and word wrap only when asked for, so the name
    // and version stay on one line each.
    auto addText = [this, layout](const QString &name, const QString &text, bool wrap) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setWordWrap(wrap);
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
        return label;
    };
    QLabel *name = addText(QStringLiteral("Nom"), programName(), false);
    QFont big = name->font();
    big.setBold(true);
    // The name is drawn bold at 1.6 times the label's default size, and the licence below at 0.9
    // times it.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    name->setFont(big);
    addText(QStringLiteral("Version"), versionText(), false);
    addText(QStringLiteral("Description"), description(), true);
    QLabel *licenceLabel = addText(QStringLiteral("Licence"), licence(), true);
    QFont small = licenceLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    licenceLabel->setFont(small);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setFixedWidth(420);
    // Called last, once every label and the button exist, because describeForScreenReaders only
    // reaches the children already present; the OK button keeps the name its text gives it.
    describeForScreenReaders(this, windowTitle(), programName() + QStringLiteral(", ") + versionText() +
                                                      QStringLiteral(". ") + description());
}

}  // namespace gvl::gui
