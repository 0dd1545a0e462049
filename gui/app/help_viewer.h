#pragma once
// The program's help: French HTML pages compiled into the program, one per
// help context number, plus a contents page that links every topic. They
// are read in the window "Aide de GRAVELUNE".

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;

namespace gvl::gui {

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // The contents page.
    void showContents();
    // The page of a help context number; 0, or a number without a page,
    // shows the contents.
    void showTopic(int context);

    // The last context shown: 0 for the contents, -1 before anything was shown.
    int lastTopic() const { return lastTopic_; }
    QTextBrowser *browser() const { return browser_; }
    // The contents list beside the page (the sections and topics of the
    // contents page) and the search box that narrows it to the topics whose
    // text holds every word typed, accents and letter case aside.
    QTreeWidget *contentsList() const { return contents_; }
    QLineEdit *searchBox() const { return search_; }

    // Every help context number that has a page of its own.
    static const QList<int> &contexts();
    // "qrc:/help/topic_<n>.html", or the contents page for 0.
    static QString pageOf(int context);

signals:
    // A page was shown: its context number, 0 for the contents.
    void topicShown(int context);

private:
    void showPage(const QString &page, int context);
    void fillContents();
    void filterContents(const QString &words);

    QTextBrowser *browser_ = nullptr;
    QTreeWidget *contents_ = nullptr;
    QLineEdit *search_ = nullptr;
    int lastTopic_ = -1;
};

}  // namespace gvl::gui
