#pragma once
// Every message, question and input box of the program goes through this
// interface: the desktop shows real dialogs, tests script the answers and read
// back what was shown.

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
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
    // A save dialog that offers several types of file (the filter's pairs,
    // in order, the first one chosen at first); `type` gives back the one
    // the user chose, from 0.
    virtual QString saveFileNameOfType(const QString &title, const QString &filter, const QString &defaultSuffix,
                                       const QString &suggestedName, int &type)
    {
        type = 0;
        return saveFileName(title, filter, defaultSuffix, suggestedName);
    }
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
    // The path of the current circuit's file (empty for one never saved),
    // asked each time a file dialog opens.
    void setCircuitPathSource(std::function<QString()> source) { circuitPath_ = std::move(source); }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    Answer message(const QString &text, const QString &title, MessageButtons buttons, MessageIcon icon) override;
    void beep() override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                         const QString &suggestedName) override;
    QString saveFileNameOfType(const QString &title, const QString &filter, const QString &defaultSuffix,
                               const QString &suggestedName, int &type) override;
    bool printerSetup(QPrinter &printer) override;
    std::optional<FontChoice> fontDialog() override;

private:
    QString startFolder() const;
    void noteFolderUsed(const QString &file);

    QWidget *parent_;
    std::function<QString()> circuitPath_;
    QString lastFolder_;  // of the last file chosen in a file dialog
    FontChoice lastFont_{QFont(QStringLiteral("DejaVu Sans"), 12), Qt::black};  // the font dialog's last choice
};

// Carriage returns and line feeds inside a message both become line breaks on screen.
QString textForScreen(const QString &text);
// "Circuits (*.gvl)|*.gvl" -> "Circuits (*.gvl)".
QString qtFileFilter(const QString &filter);
// Where a file dialog opens: the folder of the current circuit's file when it
// has one that exists, else the folder last used, else the user's home.
QString fileDialogFolder(const QString &circuitPath, const QString &lastFolder);

}  // namespace gvl::gui
