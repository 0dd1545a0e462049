#pragma once
// A small entry panel over the board: a title bar in the highlight colour
// with a caption and a close picture, a prompt, one text box, and the
// buttons "OK" and "Annuler". The rename box "BoiteNewname" and the title box
// "Entrertitre" are two of these.

#include <QFont>
#include <QFrame>
#include <QPoint>
#include <QSize>
#include <QStringList>

class QLineEdit;

namespace gvl::gui {

struct EditBoxLayout {
    QString name;        // the panel's object name
    QString caption;     // the words of the title bar
    QString closeName;   // the close picture's object name
    QStringList prompt;  // the prompt, one label per line
    QString editName;    // the text box's object name
    QFont editFont;
    int maxLength = 0;   // characters the text box takes; 0: no limit of its own
    QString okName;
    QString cancelName;
    QSize size;          // pixels
};

class EditBox : public QFrame {
    Q_OBJECT
public:
    EditBox(const EditBoxLayout &layout, QWidget *parent);

    QLineEdit *edit() const { return edit_; }
    // Puts `text` in the text box, places the panel (pixels of its parent),
    // shows it and gives the text box the focus.
    void open(const QString &text, QPoint topLeft);
    bool shown() const { return !isHidden(); }

signals:
    // "OK" or Enter in the text box.
    void accepted();
    // "Annuler", the close picture or Escape.
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *edit_ = nullptr;
};

// The rename box of a circuit window and the title box of its board.
EditBoxLayout renameBoxLayout();
EditBoxLayout titleBoxLayout();

}  // namespace gvl::gui
