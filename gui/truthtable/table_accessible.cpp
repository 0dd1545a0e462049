/*
 * Exposes a TablePicture to Qt's accessibility framework as a table. A factory, installed once,
 * answers for TablePicture widgets with a TableAccessible, which creates a CellAccessible for a
 * column header or cell on first request, registers it with QAccessible and caches its id by
 * (column, row). Children are numbered with the header row first: index = (row + 1) * columns +
 * column, with headers at row -1. Each cell remembers the table generation it was made for; once
 * the picture's generation changes, the cache is dropped and older cells answer invalid. The
 * picture's 1-based marked row is reported as the selected 0-based row.
 */
#include "truthtable/table_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "truthtable/screen_text.h"
#include "truthtable/table_picture.h"

namespace gvl::gui {

namespace {

class TableAccessible;

// A column header or a cell of the table: a header has row -1.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The picture is held through a QPointer, so a cell that outlives its widget sees null rather
    // than a dangling pointer.
    CellAccessible(TablePicture *picture, int generation, int column, int row)
        : picture_(picture), generation_(generation), column_(column), row_(row)
    {
    }

    bool isHeader() const { return row_ < 0; }

    // Valid only while the picture exists, still shows a table, and that table has the generation
    // the cell was made for; after showTable or clearTable bumps the generation, every older cell
    // gives empty text, an empty rect and the invalid state.
    bool isValid() const override
    {
        return picture_ && picture_->hasTable() && picture_->tableGeneration() == generation_ &&
               column_ < picture_->table().tableColumnCount() && row_ < picture_->table().tableRowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return picture_ && picture_->window() ? picture_->window()->windowHandle() : nullptr; }
    // The parent is the interface Qt finds for the picture widget, which the installed factory
    // makes a TableAccessible.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(picture_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell; }

    // Headers answer Name with the header text and Description with the column kind followed by
    // it; cells answer Name and Value with the cell text and Description with the core's
    // description. Any other text kind gives an empty string.
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const gvl::TruthTable &table = picture_->table();
        if (isHeader()) {
            switch (t) {
            case QAccessible::Name: return QString::fromStdString(gvl::tableColumnHeaderText(table, column_));
            case QAccessible::Description:
                return QString::fromStdString(gvl::tableColumnKindText(table, column_) + " " +
                                              gvl::tableColumnHeaderText(table, column_));
            default: return {};
            }
        }
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value: return QString::fromStdString(gvl::tableCellText(table, column_, row_));
        case QAccessible::Description:
            return QString::fromStdString(gvl::tableCellDescription(table, column_, row_));
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r;
        if (isHeader()) {
            const gvl::TableLayout &l = picture_->layout();
            // A header takes its left and width from its column's row-0 cell and its top and
            // height from the layout's header band, converted from twips; the result is mapped to
            // global coordinates.
            const QRect first = picture_->cellRect(column_, 0);
            r = QRect(first.left(), static_cast<int>(l.tableTop / kTwipsPerPixel), first.width(),
                      static_cast<int>(l.headerHeight / kTwipsPerPixel));
        } else {
            r = picture_->cellRect(column_, row_);
        }
        return QRect(picture_->mapToGlobal(r.topLeft()), r.size());
    }

    // Headers are neither focusable nor selectable. A cell is active when it is the picture's
    // current cell, focused only if the picture also has keyboard focus, and offscreen when none
    // of its rectangle lies in the picture's visible region.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (isHeader())
            return s;
        s.focusable = true;
        s.selectable = true;
        const gvl::TableCell current = picture_->currentCell();
        s.focused = picture_->hasFocus() && current.column == column_ && current.row == row_;
        s.active = current.column == column_ && current.row == row_;
        s.selected = isSelected();
        const QRect onPicture = picture_->cellRect(column_, row_);
        s.offscreen = picture_->visibleRegion().intersected(onPicture).isEmpty();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // ---- QAccessibleTableCellInterface
    bool isSelected() const override { return !isHeader() && picture_ && picture_->markedRow() == row_ + 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    // A header's row -1 is reported as row 0.
    int rowIndex() const override { return std::max(row_, 0); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<TablePicture> picture_;
    int generation_;
    int column_;
    int row_;
};

// The accessible of the picture widget itself, answering as both a widget and a table. Its cell
// cache and generation are mutable because the const query methods create cells lazily.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(TablePicture *picture) : QAccessibleWidget(picture, QAccessible::Table) {}

    // Deletes the registered cell interfaces so none outlives the object that tracks them.
    ~TableAccessible() override { forgetCells(); }

    TablePicture *picture() const { return static_cast<TablePicture *>(widget()); }

    // The interface of the header of a column (row -1) or of a cell; made at
    // the first question and kept until the table changes.
    QAccessibleInterface *cell(int column, int row) const
    {
        TablePicture *p = picture();
        if (!p->hasTable() || column < 0 || column >= p->table().tableColumnCount() || row < -1 ||
            row >= p->table().tableRowCount())
            return nullptr;
        // The generation is checked before the lookup, so a key cached for an earlier table never
        // returns a cell made for it.
        if (generation_ != p->tableGeneration())
            forgetCells();
        generation_ = p->tableGeneration();
        const QPair<int, int> key(column, row);
        auto found = cells_.constFind(key);
        if (found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto *made = new CellAccessible(p, generation_, column, row);
        // Qt keeps the registered interface; only its id is cached, and forgetCells deletes the
        // interfaces by id.
        cells_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // ---- QAccessibleInterface
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && picture()->hasTable())
            return QString::fromStdString(gvl::tableSummaryText(picture()->table()));
        return QAccessibleWidget::text(t);
    }
    int childCount() const override
    {
        const TablePicture *p = picture();
        if (!p->hasTable())
            return 0;
        // One header row plus every cell: 3 columns and 8 rows give 3 * 9 = 27 children.
        return p->table().tableColumnCount() * (p->table().tableRowCount() + 1);
    }
    QAccessibleInterface *child(int index) const override
    {
        const TablePicture *p = picture();
        if (!p->hasTable() || index < 0)
            return nullptr;
        const int columns = p->table().tableColumnCount();
        // Inverse of the child numbering: with 3 columns, index 4 gives column 1 and row 4 / 3 - 1
        // = 0; index 2 gives row -1, a header. Indexes past the end fail cell's bounds check and
        // give null.
        return cell(index % columns, index / columns - 1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only still-valid cells whose parent is this table have an index.
        const auto *c = dynamic_cast<const CellAccessible *>(child);
        if (!c || !c->isValid() || c->parent() != this)
            return -1;
        const int columns = picture()->table().tableColumnCount();
        const int row = c->isHeader() ? -1 : c->rowIndex();
        // The same numbering as tableCellChildIndex, so headers take indexes 0 to columns - 1.
        return (row + 1) * columns + c->columnIndex();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        TablePicture *p = picture();
        if (!p->hasTable())
            return nullptr;
        // The global point is mapped into the picture and scaled to twips because rowAt works in
        // layout units.
        const QPoint at = p->mapFromGlobal(QPoint(x, y));
        const int row = p->rowAt(static_cast<int>(at.x() * kTwipsPerPixel),
                                 static_cast<int>(at.y() * kTwipsPerPixel));
        // rowAt gives 0 outside the body rows, the header band included, so headers are never
        // found by position.
        if (row == 0)
            return nullptr;
        // The row fixes the y; the column is the one whose pixel rectangle contains the point.
        for (int column = 0; column < p->table().tableColumnCount(); ++column)
            if (p->cellRect(column, row - 1).contains(at))
                return cell(column, row - 1);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const TablePicture *p = picture();
        if (!p->hasTable() || !p->hasFocus())
            return nullptr;
        // Focus is reported on the current cell only while the picture holds the keyboard focus.
        return cell(p->currentCell().column, p->currentCell().row);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    // Qt passes the row before the column, the reverse of cell's order; negative rows are refused
    // so that row -1 cannot reach a header here.
    QAccessibleInterface *cellAt(int row, int column) const override { return row < 0 ? nullptr : cell(column, row); }
    // A marked row counts as all of its cells selected; markedRow is 1-based, with 0 for no mark.
    int selectedCellCount() const override { return picture()->markedRow() > 0 ? columnCount() : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        if (const int row = picture()->markedRow(); row > 0)
            for (int column = 0; column < columnCount(); ++column)
                cells.append(cell(column, row - 1));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return picture()->hasTable() ? QString::fromStdString(gvl::tableColumnHeaderText(picture()->table(), column))
                                     : QString();
    }
    QString rowDescription(int row) const override { return QString::fromStdString(gvl::tableRowText(row)); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return picture()->markedRow() > 0 ? 1 : 0; }
    int columnCount() const override { return picture()->hasTable() ? picture()->table().tableColumnCount() : 0; }
    int rowCount() const override { return picture()->hasTable() ? picture()->table().tableRowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        // The 1-based mark becomes the 0-based row index: mark 3 is reported as row 2.
        return picture()->markedRow() > 0 ? QList<int>{picture()->markedRow() - 1} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return picture()->markedRow() == row + 1; }
    // Selecting a row marks it, as a click on it does.
    bool selectRow(int row) override
    {
        // Rows outside the table are refused here and report false.
        if (row < 0 || row >= rowCount())
            return false;
        picture()->markRow(row + 1);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!isRowSelected(row))
            return false;
        // Marking row 0 clears the mark.
        picture()->markRow(0);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Receives the model reset that the picture's tableChanged sends and drops every cached cell;
    // cell also compares generations on each call.
    void modelChange(QAccessibleTableModelChangeEvent *) override { forgetCells(); }

private:
    void forgetCells() const
    {
        for (QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    // Keyed by (column, row), with row -1 for column headers.
    mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
    // Starts at -1, so the first call to cell adopts the picture's generation after clearing the
    // still-empty cache.
    mutable int generation_ = -1;
};

QList<QAccessibleInterface *> CellAccessible::columnHeaderCells() const
{
    if (isHeader() || !isValid())
        return {};
    // The header is fetched through the table's cache, so repeated calls return the same
    // interface.
    auto *table = dynamic_cast<TableAccessible *>(parent());
    return table ? QList<QAccessibleInterface *>{table->cell(column_, -1)} : QList<QAccessibleInterface *>{};
}

QAccessibleInterface *tableFactory(const QString &className, QObject *object)
{
    // Qt passes the class name from the object's meta-object; only TablePicture widgets get a
    // TableAccessible, and returning null leaves other objects to other factories.
    if (className == QLatin1String("gvl::gui::TablePicture") && object && object->isWidgetType())
        return new TableAccessible(static_cast<TablePicture *>(object));
    return nullptr;
}

}  // namespace

void installTableAccessibility()
{
    // The function-local static runs the lambda once, so the factory is installed a single time
    // although every picture constructor calls this.
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    (void)installed;
}

int tableCellChildIndex(const gvl::TruthTable &table, gvl::TableCell cell)
{
    // Headers take the first columns indexes: with 4 columns, the cell at column 2, row 0 is child
    // 6, after headers 0 to 3.
    return (cell.row + 1) * table.tableColumnCount() + cell.column;
}

}  // namespace gvl::gui
