#pragma once
// Scripted stand-ins for the dialogs and the platform, for GUI tests.

#include <QPrinter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "app/dialogs.h"
#include "app/platform/display_mode.h"
#include "app/platform/taskbar.h"

struct ShownMessage {
    QString text;
    QString title;
    gvl::gui::MessageButtons buttons;
    gvl::gui::MessageIcon icon;
};

class ScriptedDialogs : public gvl::gui::Dialogs {
public:
    std::deque<QString> inputAnswers;             // answers to the next input boxes
    std::deque<gvl::gui::Answer> messageAnswers;  // answers to the next messages (Ok when empty)
    std::deque<QString> fileAnswers;              // answers to the next file dialogs
    std::deque<int> fileTypeAnswers;              // types chosen in the next typed save dialogs
    QStringList typedFilters;                     // the types offered by each typed save dialog
    std::deque<QString> printerAnswers;           // printer set-up: a PDF file to print to; empty: Cancel
    std::deque<std::optional<gvl::gui::FontChoice>> fontAnswers;  // answers to the next font dialogs (cancel when empty)

    std::vector<QString> prompts;  // every input-box prompt shown
    std::vector<QString> promptTitles;
    std::vector<QString> promptDefaults;
    std::vector<ShownMessage> messages;
    int beeps = 0;
    int printerSetups = 0;  // printer set-up dialogs shown
    int fontDialogs = 0;  // font dialogs shown

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        prompts.push_back(prompt);
        promptTitles.push_back(title);
        promptDefaults.push_back(defaultText);
        if (inputAnswers.empty())
            return QString();
        QString a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    gvl::gui::Answer message(const QString &text, const QString &title, gvl::gui::MessageButtons buttons,
                             gvl::gui::MessageIcon icon) override
    {
        messages.push_back({text, title, buttons, icon});
        if (messageAnswers.empty())
            return gvl::gui::Answer::Ok;
        auto a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
    QString openFileName(const QString &, const QString &) override { return nextFile(); }
    QString saveFileName(const QString &, const QString &, const QString &, const QString &) override
    {
        return nextFile();
    }
    // The type chosen is the next of fileTypeAnswers, the first one offered when none is left.
    QString saveFileNameOfType(const QString &, const QString &filter, const QString &, const QString &,
                               int &type) override
    {
        typedFilters.push_back(filter);
        type = 0;
        if (!fileTypeAnswers.empty()) {
            type = fileTypeAnswers.front();
            fileTypeAnswers.pop_front();
        }
        return nextFile();
    }
    std::optional<gvl::gui::FontChoice> fontDialog() override
    {
        ++fontDialogs;
        if (fontAnswers.empty())
            return std::nullopt;
        auto a = fontAnswers.front();
        fontAnswers.pop_front();
        return a;
    }
    bool printerSetup(QPrinter &printer) override
    {
        ++printerSetups;
        if (printerAnswers.empty())
            return false;
        const QString file = printerAnswers.front();
        printerAnswers.pop_front();
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }

private:
    QString nextFile()
    {
        if (fileAnswers.empty())
            return QString();
        QString a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
};

class FakeDisplayMode : public gvl::gui::DisplayMode {
public:
    explicit FakeDisplayMode(QSize screen) : screen(screen) {}
    QSize screen;
    std::vector<QSize> switches;
    QSize measure() override { return screen; }
    bool switchTo(int w, int h) override
    {
        switches.emplace_back(w, h);
        screen = QSize(w, h);
        return true;
    }
};

class FakeTaskbar : public gvl::gui::Taskbar {
public:
    int hidden = 0, shown = 0;
    void hide() override { ++hidden; }
    void show() override { ++shown; }
};
