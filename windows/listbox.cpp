/*
 * A single-selection list that keeps its selection once one is made. selectionCommand drops every
 * deselect or toggle, and any click that misses a row. moveCursor makes the first arrow key select
 * the current row instead of moving past it. chosen is emitted each time the selection lands on a
 * row.
 */
#include "windows/listbox.h"

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Emptying the list also fires this signal with no row selected, and then chosen is not
    // emitted.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedRow() >= 0)
            emit chosen();
    });
}

int ListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const bool arrow = action == MoveUp || action == MoveDown;
    // With nothing selected yet, the first Up or Down selects the current row itself.
    if (arrow && selectedRow() < 0 && currentIndex().isValid())
        return currentIndex();
    return QListWidget::moveCursor(action, modifiers);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // A Ctrl+click on the selected row would toggle it off; it becomes NoUpdate instead, so the
    // selection stays.
    if (!index.isValid() || command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}
