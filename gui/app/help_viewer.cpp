/*
 * Builds the non-modal help window: a contents tree on the left and a page browser on the right.
 * The tree is filled once from the compiled-in contents page, and each topic item stores its
 * context number and a folded plain-text copy of its title and page for searching. Typing in the
 * search box narrows the tree to the topics holding every typed word. Clicking or activating a
 * topic calls showTopic, which resolves the page through pageOf. showPage then loads it, records
 * lastTopic_, selects the matching item, brings the window forward and emits topicShown.
 */
#include "app/help_viewer.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/accessible_names.h"
#include "app/images.h"

namespace gvl::gui {

namespace {

// Section headings carry no kContextRole data, so clicks on them open nothing. Topic items carry
// both roles.
constexpr int kContextRole = Qt::UserRole;
constexpr int kTextRole = Qt::UserRole + 1;

// An unreadable resource gives an empty string, so a topic without a page is searched by its title
// alone.
QString pageHtml(const QString &resource)
{
    QFile f(resource);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Lower case without accents, so that "equation" finds "Équations".
QString folded(const QString &text)
{
    QString out;
    // Form D splits "É" into "E" plus a combining accent, a non-spacing mark that the loop drops.
    // The rest is lowered, so "Équations" becomes "equations".
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

}  // namespace

const QList<int> &HelpViewer::contexts()
{
    // Built on the first call only: 3 to 53, then 100, 120 and 121, which makes 54 numbers.
    static const QList<int> all = [] {
        QList<int> out;
        for (int n = 3; n <= 53; ++n)
            out << n;
        out << 100;
        out << 120 << 121;  // exercises: for the teacher, for the learner
        return out;
    }();
    return all;
}

QString HelpViewer::pageOf(int context)
{
    // For example, pageOf(7) gives "qrc:/help/topic_7.html", while pageOf(54) falls back to the
    // contents page.
    if (context == 0 || !contexts().contains(context))
        return QStringLiteral("qrc:/help/index.html");
    return QStringLiteral("qrc:/help/topic_%1.html").arg(context);
}

HelpViewer::HelpViewer(QWidget *parent) : QDialog(parent)
{
    // The resources must be registered here because fillContents reads them before this
    // constructor returns.
    Images::registerResources();
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Aide de GRAVELUNE"));
    setModal(false);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    // Links between help pages load inside this browser and are not passed to the system.
    browser_->setOpenExternalLinks(false);

    auto *side = new QWidget(this);
    search_ = new QLineEdit(side);
    search_->setObjectName(QStringLiteral("Recherche"));
    search_->setPlaceholderText(QStringLiteral("Rechercher dans l'aide"));
    search_->setClearButtonEnabled(true);
    contents_ = new QTreeWidget(side);
    contents_->setObjectName(QStringLiteral("Sommaire"));
    contents_->setHeaderHidden(true);
    contents_->setRootIsDecorated(true);
    contents_->setAccessibleName(QStringLiteral("Sommaire de l'aide"));
    browser_->setAccessibleName(QStringLiteral("Page d'aide"));
    auto *sideBox = new QVBoxLayout(side);
    sideBox->setContentsMargins(4, 4, 0, 4);
    sideBox->addWidget(search_);
    sideBox->addWidget(contents_);

    auto *split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 560});
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(split);
    resize(820, 580);
    describeForScreenReaders(this, windowTitle(),
                             QStringLiteral("Le sommaire à gauche, la page choisie à droite ; la recherche cherche "
                                            "dans toutes les pages."));

    fillContents();
    // Clicking and activating (Enter, or a double-click) both open the item's topic.
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (const QVariant c = item->data(0, kContextRole); c.isValid())
            showTopic(c.toInt());
    });
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (const QVariant c = item->data(0, kContextRole); c.isValid())
            showTopic(c.toInt());
    });
    connect(search_, &QLineEdit::textChanged, this, &HelpViewer::filterContents);
}

void HelpViewer::fillContents()
{
    // The list follows the contents page: its headings and, under each, its links to topics.
    static const QRegularExpression piece(
        QStringLiteral(R"(<h3>(.*?)</h3>|<a href="topic_(\d+)\.html">(.*?)</a>)"));
    const QString index = pageHtml(QStringLiteral(":/help/index.html"));
    QTreeWidgetItem *section = nullptr;
    for (auto it = piece.globalMatch(index); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            section = new QTreeWidgetItem(contents_, {QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText()});
            // Headings are enabled but not selectable, so setCurrentItem in showPage never lands
            // on one.
            section->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        const int context = m.captured(2).toInt();
        const QString title = QTextDocumentFragment::fromHtml(m.captured(3)).toPlainText();
        // A link that comes before any heading becomes a top-level item.
        auto *item = section ? new QTreeWidgetItem(section, {title}) : new QTreeWidgetItem(contents_, {title});
        item->setData(0, kContextRole, context);
        // Each topic page is read and stripped to plain text once, here, so a search only compares
        // stored strings.
        const QString text = QTextDocumentFragment::fromHtml(pageHtml(QStringLiteral(":/help/topic_%1.html").arg(context)))
                                 .toPlainText();
        item->setData(0, kTextRole, folded(title + QLatin1Char(' ') + text));
    }
    contents_->expandAll();
}

void HelpViewer::filterContents(const QString &words)
{
    // An empty or blank search gives no words, and all_of on an empty list is true, so every topic
    // shows. For example, "Équation porte" keeps only the topics whose text holds both "equation"
    // and "porte".
    const QStringList wanted = folded(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int s = 0; s < contents_->topLevelItemCount(); ++s) {
        QTreeWidgetItem *section = contents_->topLevelItem(s);
        bool any = false;
        for (int t = 0; t < section->childCount(); ++t) {
            QTreeWidgetItem *item = section->child(t);
            const QString text = item->data(0, kTextRole).toString();
            const bool shown = std::all_of(wanted.begin(), wanted.end(),
                                           [&text](const QString &w) { return text.contains(w); });
            item->setHidden(!shown);
            any = any || shown;
        }
        // A heading with no topics under it is hidden by any call, even for an empty search.
        section->setHidden(!any);
    }
}

void HelpViewer::showContents() { showPage(pageOf(0), 0); }

void HelpViewer::showTopic(int context)
{
    const QString page = pageOf(context);
    // Unknown numbers are reported as 0, so showTopic(54) sets lastTopic_ to 0 and emits
    // topicShown(0).
    showPage(page, page == pageOf(0) ? 0 : context);
}

void HelpViewer::showPage(const QString &page, int context)
{
    lastTopic_ = context;
    browser_->setSource(QUrl(page));
    // The contents list marks the page shown (nothing for the contents page).
    QTreeWidgetItem *current = nullptr;
    // The search is skipped for 0. Headings carry no context, so toInt gives 0 and they never
    // match a nonzero context.
    for (QTreeWidgetItemIterator it(contents_); *it && context != 0; ++it)
        if ((*it)->data(0, kContextRole).toInt() == context) {
            current = *it;
            break;
        }
    // Passing null clears the current item, and clearSelection removes any highlight left from the
    // previous page.
    contents_->setCurrentItem(current);
    if (current)
        contents_->scrollToItem(current);
    else
        contents_->clearSelection();
    // These calls bring the window forward even when it is already open behind the main window.
    show();
    raise();
    activateWindow();
    emit topicShown(context);
}

}  // namespace gvl::gui
