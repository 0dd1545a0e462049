#pragma once
// Every message, question and input box of the program goes through this
// interface: the desktop shows real dialogs, tests script the answers and read
// back what was shown.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace gvl::gui {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

// A font chosen in the font dialog, with the colour chosen among its effects.
struct FontChoice {
    QFont font;
    QColor colour = Qt::black;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A text-input box; an empty string when the user pressed Cancel.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    virtual Answer message(const QString &text, const QString &title, MessageButtons buttons, MessageIcon icon) = 0;
    virtual void beep() = 0;
    // File dialogs: an empty string when cancelled. The filter is in the
    // program's "Description|pattern" form.
    virtual QString openFileName(const QString &title, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                                 const QString &suggestedName) = 0;
    // The printer set-up dialog on the program's printer: the printer and
    // settings chosen are kept in it; false when cancelled.
    virtual bool printerSetup(QPrinter &printer) = 0;
    // The font dialog with screen and printer fonts and the effects
    // (underline, strikethrough, colour); nothing when cancelled. It opens on
    // the choice last made in it.
    virtual std::optional<FontChoice> fontDialog() = 0;
};

// Real dialogs, parented to a window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    Answer message(const QString &text, const QString &title, MessageButtons buttons, MessageIcon icon) override;
    void beep() override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                         const QString &suggestedName) override;
    bool printerSetup(QPrinter &printer) override;
    std::optional<FontChoice> fontDialog() override;

private:
    QWidget *parent_;
    FontChoice lastFont_{QFont(QStringLiteral("DejaVu Sans"), 12), Qt::black};  // the font dialog's last choice
};

// Carriage returns and line feeds inside a message both become line breaks on screen.
QString textForScreen(const QString &text);
// "Circuits (*.gvl)|*.gvl" -> "Circuits (*.gvl)".
QString qtFileFilter(const QString &filter);

}  // namespace gvl::gui
