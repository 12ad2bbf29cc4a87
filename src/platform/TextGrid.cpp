/*
 * Keeps every row's text in rows_ and draws the table from it. With the header fixed, row 0
 * becomes the horizontal header labels and table row n shows rows_[n + 1]. Without it, table rows
 * and rows_ match one to one. rebuild recreates all items from rows_, while addRow only appends
 * one table row when nothing is fixed.
 */
#include "platform/TextGrid.h"

#include "platform/TwipGeometry.h"

#include <QHeaderView>

namespace kv {

TextGrid::TextGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Table rows start below the fixed header, so one is added to give the row number counted
        // with the header.
        if (onDoubleClick)
            onDoubleClick(row + (headerFixed_ ? 1 : 0));
    });
}

void TextGrid::clearAll(int columns) {
    rows_.clear();
    headerFixed_ = false;
    setColumnCount(columns);
    rebuild();
}

void TextGrid::addRow(const QStringList& cells) {
    // Truncated or padded with empty texts to exactly columnCount() cells, so fillRow can index
    // every column.
    QStringList row = cells.mid(0, columnCount());
    while (row.size() < columnCount())
        row.append(QString());
    rows_.push_back(row);
    if (headerFixed_) {
        rebuild();
        return;
    }
    const int r = rowCount();
    insertRow(r);
    fillRow(r, rows_.back());
}

void TextGrid::setHeaderFixed(bool fixed) {
    // A grid with no rows has nothing to fix, so the header stays unfixed.
    headerFixed_ = fixed && !rows_.empty();
    rebuild();
}

QString TextGrid::text(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0 || column >= columnCount())
        return QString();
    return rows_[static_cast<std::size_t>(row)][column];
}

void TextGrid::setColumnWidthTwips(int column, int twips) {
    setColumnWidth(column, px(twips));
}

void TextGrid::setCellAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    horizontalHeader()->setDefaultAlignment(alignment);
    rebuild();
}

QRect TextGrid::rowRect(int row) const {
    // Example: with the header fixed, row 3 is table row 2. Row 0 maps to -1 and gets an empty
    // rectangle.
    const int shown = row - (headerFixed_ ? 1 : 0);
    if (row < 0 || row >= rows() || shown < 0)
        return QRect();
    const QRect first = visualRect(model()->index(shown, 0));
    const QRect last = visualRect(model()->index(shown, columnCount() - 1));
    return first.united(last);
}

void TextGrid::fillRow(int shownRow, const QStringList& cells) {
    for (int c = 0; c < columnCount(); ++c) {
        // setItem gives the item to the table, which discards any item already in that cell.
        auto* item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(alignment_);
        setItem(shownRow, c, item);
    }
}

void TextGrid::rebuild() {
    const std::size_t first = headerFixed_ ? 1 : 0;
    horizontalHeader()->setVisible(headerFixed_);
    if (headerFixed_)
        setHorizontalHeaderLabels(rows_.front());
    setRowCount(static_cast<int>(rows_.size() - std::min(first, rows_.size())));
    for (std::size_t r = first; r < rows_.size(); ++r)
        fillRow(static_cast<int>(r - first), rows_[r]);
}

} // namespace kv
