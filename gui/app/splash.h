#pragma once
// The splash window shown for the first two seconds.

#include <QWidget>

namespace gvl::gui {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget *parent = nullptr);
};

}  // namespace gvl::gui
