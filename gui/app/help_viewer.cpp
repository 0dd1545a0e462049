#include "app/help_viewer.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/images.h"

namespace gvl::gui {

const QList<int> &HelpViewer::contexts()
{
    static const QList<int> all = [] {
        QList<int> out;
        for (int n = 3; n <= 49; ++n)
            out << n;
        out << 100;
        return out;
    }();
    return all;
}

QString HelpViewer::pageOf(int context)
{
    if (context == 0 || !contexts().contains(context))
        return QStringLiteral("qrc:/help/index.html");
    return QStringLiteral("qrc:/help/topic_%1.html").arg(context);
}

HelpViewer::HelpViewer(QWidget *parent) : QDialog(parent)
{
    Images::registerResources();
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Aide de GRAVELUNE"));
    setModal(false);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(browser_);
    resize(520, 420);
}

void HelpViewer::showContents() { showPage(pageOf(0), 0); }

void HelpViewer::showTopic(int context)
{
    const QString page = pageOf(context);
    showPage(page, page == pageOf(0) ? 0 : context);
}

void HelpViewer::showPage(const QString &page, int context)
{
    lastTopic_ = context;
    browser_->setSource(QUrl(page));
    show();
    raise();
    activateWindow();
    emit topicShown(context);
}

}  // namespace gvl::gui
