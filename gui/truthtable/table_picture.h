#pragma once
// The picture "Table" of a truth-table window: the grid, the headers and the
// digits of every row, painted from the table's layout. It moves inside the
// table pane for scrolling. A click on a row marks it in red; a click
// elsewhere on the picture takes the mark away.
//
// The picture takes the focus: its current cell, framed while it has the
// focus, moves with the arrows (Ctrl: to the row's ends), the page keys,
// Home and End; Space or Enter marks its row. A screen reader reads the
// table cell by cell through its accessibility interface (table_accessible.h).

#include <QWidget>

class QPainter;
#include <vector>

#include "truthtable/table_layout.h"
#include "truthtable/table_reading.h"
#include "truthtable/truth_table.h"

namespace gvl::gui {

class TablePicture : public QWidget {
    Q_OBJECT
public:
    explicit TablePicture(QWidget *parent = nullptr);

    // A new table to show (no row marked); an empty one shows nothing.
    void showTable(const gvl::TableLayout &layout, const gvl::TruthTable &table);
    void clearTable();

    bool hasTable() const { return hasTable_; }
    const gvl::TableLayout &layout() const { return layout_; }
    const gvl::TruthTable &table() const { return table_; }
    // The header labels (Ent, then Sor) with their places in twips.
    const std::vector<gvl::TableText> &headers() const { return headers_; }

    // The marked row, 1 from the top; 0 when none is marked.
    int markedRow() const { return markedRow_; }
    void markRow(int row);
    // The marked row's colour follows "Couleurs adaptées" (in either palette its digits are
    // underlined and the row framed).
    void setAdaptedColours(bool on);
    QColor markColour() const;
    // The row (1 from the top) under a point of the picture in twips; 0 outside the rows.
    int rowAt(int xTwips, int yTwips) const;
    // The cell of column k (0 from the left) and row i (0 from the top), in twips.
    QRect cellTwips(int column, int row) const;
    // The cell of column k and row i on the picture, in pixels.
    QRect cellRect(int column, int row) const;

    // The current cell (column and row from 0); (0, 0) for a new table.
    gvl::TableCell currentCell() const { return current_; }
    // How many rows a page key moves the current cell: the rows the pane shows.
    void setPageRows(int rows) { pageRows_ = rows; }
    void setCurrentCell(gvl::TableCell cell);
    // Grows by one at each new or cleared table: what a reader knew of the
    // cells before is out of date.
    int tableGeneration() const { return generation_; }
    // The grid and the headers, in the picture's pixels (the rows' digits are not).
    void paintGridAndHeaders(QPainter &painter) const;

signals:
    void pressed();
    // The current cell moved (by a key or a click): the window keeps it in view.
    void currentCellMoved(gvl::TableCell cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool hasTable_ = false;
    gvl::TableLayout layout_;
    gvl::TruthTable table_;
    std::vector<gvl::TableText> headers_;
    int markedRow_ = 0;
    bool adapted_ = false;
    gvl::TableCell current_;
    int pageRows_ = 1;
    int generation_ = 0;

    // Tells a screen reader of a new table, and of the cell that has the focus.
    void tableChanged();
    void focusMoved();
};

// The top of the picture (its margin and the header row) drawn again over
// the rows while they scroll, so that the headers stay in view. It lies in
// the pane where the picture's top was, and follows it left and right.
class TableHeaderStrip : public QWidget {
    Q_OBJECT
public:
    TableHeaderStrip(const TablePicture &table, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TablePicture &table_;
};

}  // namespace gvl::gui
