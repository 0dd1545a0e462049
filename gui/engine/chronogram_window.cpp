#include "engine/chronogram_window.h"

#include <QAction>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/accessible_names.h"
#include "app/dialogs.h"
#include "app/wait_cursor.h"
#include "engine/chronogram_export.h"
#include "truthtable/printing.h"
#include "truthtable/table_export.h"

namespace gvl::gui {

namespace {

const QString kEmptyText =
    QStringLiteral("Cliquez sur un interrupteur : le chronogramme suit le changement, étape par étape.");

QByteArray bytesOf(const std::string &text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The picture of the chronogram at its own size, or the hint before the first click.
class SvgView : public QWidget {
public:
    explicit SvgView(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ChronogrammeDessin"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    void setSvg(const std::string &svg)
    {
        renderer_.load(bytesOf(svg));
        const QSize size = svg.empty() ? QSize(560, 80) : renderer_.defaultSize();
        setFixedSize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (renderer_.isValid())
            renderer_.render(&painter, QRectF(QPointF(0, 0), renderer_.defaultSize()));
        else
            painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignLeft | Qt::TextWordWrap, kEmptyText);
    }

private:
    QSvgRenderer renderer_;
};

ChronogramWindow::ChronogramWindow(QWidget *parent, Dialogs &dialogs) : QWidget(parent, Qt::Window), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Chronogramme"));
    setWindowTitle(QStringLiteral("Chronogramme"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("&Fichier"));
    print_ = file->addAction(QStringLiteral("Imprimer..."), this, [this] { print(); });
    print_->setObjectName(QStringLiteral("ChronoImprimer"));
    print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    svgItem_ = file->addAction(QStringLiteral("Exporter en SVG..."), this, [this] { exportSvg(); });
    svgItem_->setObjectName(QStringLiteral("ChronoSvg"));
    csvItem_ = file->addAction(QStringLiteral("Exporter en CSV..."), this, [this] { exportCsv(); });
    csvItem_->setObjectName(QStringLiteral("ChronoCsv"));
    vcdItem_ = file->addAction(QStringLiteral("Exporter en VCD..."), this, [this] { exportVcd(); });
    vcdItem_->setObjectName(QStringLiteral("ChronoVcd"));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("Fermer"), this, [this] { this->close(); });
    close->setObjectName(QStringLiteral("ChronoFermer"));
    layout->setMenuBar(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Base);
    view_ = new SvgView(scroll_);
    view_->setSvg({});
    scroll_->setWidget(view_);
    scroll_->setAccessibleName(QStringLiteral("Chronogramme"));
    layout->addWidget(scroll_);
    resize(720, 320);
    describeForScreenReaders(this, windowTitle(),
                             QStringLiteral("Les niveaux des entrées et des sorties, pas à pas, pendant le test."));
    updateItems();
}

void ChronogramWindow::setChronogram(const gvl::Chronogram &g, const QString &title, int markedStep)
{
    chronogram_ = g;
    title_ = title;
    svg_ = gvl::chronogramSvg(g, {title.toStdString(), 0, -1, markedStep});
    view_->setSvg(svg_);
    // The step on the board stays in sight.
    if (markedStep >= 0)
        scroll_->ensureVisible(view_->width(), 0, 20, 0);
    updateItems();
}

void ChronogramWindow::updateItems()
{
    for (QAction *a : {print_, svgItem_, csvItem_, vcdItem_})
        a->setEnabled(chronogram_.has_value());
}

bool ChronogramWindow::exportText(const QString &title, const QString &filter, const QString &suffix,
                                  const std::string &text)
{
    const QString base = baseName_.isEmpty() ? QStringLiteral("chronogramme") : baseName_;
    return exportTextFile(dialogs_, title, filter, suffix, base + QLatin1Char('.') + suffix, text);
}

bool ChronogramWindow::exportSvg()
{
    if (!chronogram_)
        return false;
    // The file holds the whole run, without the shading of the step shown.
    return exportText(QStringLiteral("Exporter le chronogramme (SVG)"), QStringLiteral("Images SVG (*.svg)|*.svg"),
                      QStringLiteral("svg"), gvl::chronogramSvg(*chronogram_, {title_.toStdString()}));
}

bool ChronogramWindow::exportCsv()
{
    if (!chronogram_)
        return false;
    return exportText(QStringLiteral("Exporter le chronogramme (CSV)"), QStringLiteral("Tables (*.csv)|*.csv"),
                      QStringLiteral("csv"), gvl::chronogramCsv(*chronogram_));
}

bool ChronogramWindow::exportVcd()
{
    if (!chronogram_)
        return false;
    return exportText(QStringLiteral("Exporter le chronogramme (VCD)"),
                      QStringLiteral("Chronogrammes VCD (*.vcd)|*.vcd"), QStringLiteral("vcd"),
                      gvl::chronogramVcd(*chronogram_, title_.toStdString()));
}

bool ChronogramWindow::print()
{
    if (!chronogram_)
        return false;
    const QString base = baseName_.isEmpty() ? QStringLiteral("chronogramme") : baseName_;
    PrintDocument document(dialogs_, base + QStringLiteral(".pdf"));
    document.printer().setPageOrientation(QPageLayout::Landscape);
    {
        const WaitCursor hourglass;
        for (const auto &[first, last] : gvl::chronogramPages(*chronogram_, kChronogramStepsPerSheet)) {
            QPainter *painter = document.newPage();
            if (!painter)
                break;
            QSvgRenderer page(bytesOf(gvl::chronogramSvg(*chronogram_, {title_.toStdString(), first, last, -1})));
            // The sheet's width at most, keeping the picture's proportions.
            const QRectF area = document.printer().pageLayout().paintRectPixels(document.printer().resolution());
            const QSizeF size = page.defaultSize();
            const double natural = document.printer().resolution() / 96.0;  // the screen's size on paper
            const double scale = std::min({natural, area.width() / size.width(), area.height() / size.height()});
            page.render(painter, QRectF(0, 0, size.width() * scale, size.height() * scale));
        }
    }
    return document.finish();
}

}  // namespace gvl::gui
