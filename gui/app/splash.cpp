/*
 * Builds the frameless splash window: a 480 x 320 picture with no margins, deleted when closed,
 * centred on the given screen area.
 */
#include "app/splash.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/images.h"

namespace gvl::gui {

Splash::Splash(QWidget *parent, const QRect &screenArea)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(this);
    picture->setPixmap(Images::pixmap(Images::path(QStringLiteral("splash")), QSize(480, 320)));
    layout->addWidget(picture);
    setFixedSize(480, 320);
    // Puts the widget's centre on the area's centre.
    move(screenArea.center() - rect().center());
}

}  // namespace gvl::gui
