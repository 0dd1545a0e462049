#pragma once
// The splash window shown for the first two seconds.

#include <QRect>
#include <QWidget>

namespace gvl::gui {

class Splash : public QWidget {
    Q_OBJECT
public:
    // Centred on a screen area (in the screen's coordinates).
    Splash(QWidget *parent, const QRect &screenArea);
};

}  // namespace gvl::gui
