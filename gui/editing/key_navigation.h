#pragma once
// Arrow keys and Enter among a row or a column of buttons (the tool box, a
// picker): the arrows give the focus to the previous or next button that is
// shown and on, Enter and Return press the button with the focus (Space
// already does).

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPointer>

namespace gvl::gui {

class KeyNavigation : public QObject {
    Q_OBJECT
public:
    explicit KeyNavigation(QObject *parent = nullptr) : QObject(parent) {}
    // Adds a button, in order; the button's key presses pass here first.
    void add(QAbstractButton *button);
    // The first button that can take the focus takes it.
    void focusFirst();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QAbstractButton>> buttons_;
};

}  // namespace gvl::gui
