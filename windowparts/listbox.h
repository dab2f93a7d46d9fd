#pragma once

#include <QListWidget>

// A single-selection list box as the user knows it from classic forms: once
// a row is chosen the user can move the selection but never clear it (no
// Ctrl+click deselect), and chosen() reports every change of the selected
// row, by mouse, by the arrow keys or by code. Emptying the list chooses
// nothing. While no row is selected, the first arrow key chooses the row
// that shows the focus (the first row) instead of moving past it. A line
// longer than the box is cut at its right edge: no horizontal scroll bar,
// no ellipsis.
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    // The 0-based selected row; -1 when no row is selected.
    int selectedRow() const;

signals:
    void chosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
};
