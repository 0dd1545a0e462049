#pragma once
// The picture "Table" of a truth-table window: the grid, the headers and the
// digits of every row, painted from the table's layout. It moves inside the
// table pane for scrolling. A click on a row marks it in red; a click
// elsewhere on the picture takes the mark away.

#include <QWidget>
#include <vector>

#include "truthtable/table_layout.h"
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
    // The row (1 from the top) under a point of the picture in twips; 0 outside the rows.
    int rowAt(int xTwips, int yTwips) const;
    // The cell of column k (0 from the left) and row i (0 from the top), in twips.
    QRect cellTwips(int column, int row) const;

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool hasTable_ = false;
    gvl::TableLayout layout_;
    gvl::TruthTable table_;
    std::vector<gvl::TableText> headers_;
    int markedRow_ = 0;
};

}  // namespace gvl::gui
