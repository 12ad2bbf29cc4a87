#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <vector>

namespace kv {

// A grid of text cells, read only, whose first row can be fixed as a header that stays in
// place while the rows below it scroll. Rows are counted from 0 with the header row included,
// whether it is fixed or not. Cell texts are shown as plain text.
class TextGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TextGrid(QWidget* parent = nullptr);

    // No rows and no fixed row; `columns` columns.
    void clearAll(int columns);
    // Adds a row below the last; missing cells are empty, extra ones dropped.
    void addRow(const QStringList& cells);
    // Fixes the first row as the header (true) or lets it scroll with the others (false).
    void setHeaderFixed(bool fixed);
    bool isHeaderFixed() const { return headerFixed_; }

    int rows() const { return static_cast<int>(rows_.size()); }
    int columns() const { return columnCount(); }
    QString text(int row, int column) const;
    void setColumnWidthTwips(int column, int twips);
    // Aligns the text of every cell, the header's included.
    void setCellAlignment(Qt::Alignment alignment);

    // Where the row `row` is shown, in the coordinates of the grid's viewport (an empty
    // rectangle when the row is not shown as a cell row: the fixed header, or no such row).
    QRect rowRect(int row) const;

    // A double-click on a cell row, with its row number; the fixed header and the empty space
    // below the last row report nothing.
    std::function<void(int row)> onDoubleClick;

private:
    void rebuild();
    void fillRow(int shownRow, const QStringList& cells);

    std::vector<QStringList> rows_;
    bool headerFixed_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace kv
