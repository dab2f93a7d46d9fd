#include "windowparts/listbox.h"

#include "windowparts/cutlinedelegate.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolTip>
#include <utility>

int ListLines::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ListLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return text(index.row());
    return {};
}

QString ListLines::text(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return {};
    const ListLine &line = m_lines.at(row);
    const QString &start = m_starts.at(line.start);
    return line.goesOn ? start + m_rest->text(line.restKey) : start;
}

void ListLines::append(const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    const int first = int(m_lines.size());
    beginInsertRows({}, first, first + int(texts.size()) - 1);
    m_lines.reserve(m_lines.size() + texts.size());
    for (const QString &text : texts) {
        m_lines.append({qint32(m_starts.size()), false, 0});
        m_starts.append(text);
    }
    endInsertRows();
}

void ListLines::refill(QStringList starts, QList<ListLine> lines, std::shared_ptr<const LineTexts> rest)
{
    if (!m_lines.isEmpty())
        clear();
    if (lines.isEmpty())
        return;
    beginInsertRows({}, 0, int(lines.size()) - 1);
    m_starts = std::move(starts);
    m_lines = std::move(lines);
    m_rest = std::move(rest);
    endInsertRows();
}

void ListLines::clear()
{
    beginResetModel();
    m_lines.clear();
    m_starts.clear();
    m_rest.reset();
    endResetModel();
}

QList<ListLine> ListLines::takeEmptied()
{
    beginResetModel();
    QList<ListLine> lines = std::exchange(m_lines, {});
    m_starts.clear();
    m_rest.reset();
    endResetModel();
    lines.clear(); // keeps the memory
    return lines;
}

ListBox::ListBox(QWidget *parent) : QListView(parent), m_lines(new ListLines(this))
{
    setModel(m_lines);
    setItemDelegate(new CutLineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (selectedRow() >= 0)
            emit chosen();
    });
    // The first click of the two made the line the current one.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &line) {
        if (line == currentIndex())
            openCurrentLine();
    });
}

int ListBox::count() const
{
    return m_lines->rowCount();
}

QString ListBox::text(int row) const
{
    return m_lines->text(row);
}

void ListBox::clear()
{
    m_lines->clear();
}

QList<ListLine> ListBox::clearForRefill()
{
    return m_lines->takeEmptied();
}

void ListBox::addItem(const QString &text)
{
    addItems({text});
}

void ListBox::addItems(const QStringList &texts)
{
    const bool wasEmpty = count() == 0;
    m_lines->append(texts);
    linesAdded(wasEmpty);
}

void ListBox::refill(QStringList starts, QList<ListLine> lines, std::shared_ptr<const LineTexts> rest)
{
    m_lines->refill(std::move(starts), std::move(lines), std::move(rest));
    linesAdded(true);
}

void ListBox::linesAdded(bool wasEmpty)
{
    if (wasEmpty && count() > 0) {
        // Unannounced: the insertion has the view lay itself out and repaint
        // whole, focus frame and all, once control is back in the event
        // loop; told now, it would lay itself out at once and paint twice.
        const QSignalBlocker unannounced(selectionModel());
        selectionModel()->setCurrentIndex(m_lines->index(0, 0), QItemSelectionModel::NoUpdate);
    }
}

int ListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool ListBox::choose(int row)
{
    const QModelIndex line = m_lines->index(row, 0);
    if (!line.isValid())
        return false;
    scrollTo(line);
    if (row == selectedRow())
        emit chosen();
    else
        selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    return true;
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Held down, Enter opens once, as it presses a button once.
        if (!event->isAutoRepeat())
            openCurrentLine();
        return;
    }
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && selectedRow() < 0 && currentIndex().isValid()) {
        setCurrentIndex(currentIndex()); // selects the row that shows the focus
        return;
    }
    QListView::keyPressEvent(event);
}

// Qt's own handling repaints every line shown whenever the focus leaves,
// which it does each time the user turns to another window; all that changes
// is the current line's focus frame. (The rest of it concerns input methods,
// which lines that are never edited don't use.)
void ListBox::focusOutEvent(QFocusEvent *)
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        viewport()->update(visualRect(current));
}

bool ListBox::viewportEvent(QEvent *event)
{
    // Qt's item views repaint every line shown when their window is activated
    // or deactivated; the lines' own widget repaints itself when its colours
    // differ between the two, and otherwise nothing changes.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        return QAbstractScrollArea::viewportEvent(event);
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex line = indexAt(help->pos());
    if (line.isValid() && isCut(line)) {
        // Rich text, so that a long line wraps instead of running off the
        // screen; pre-wrap keeps its runs of spaces.
        const QString whole = QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>")
                                  .arg(text(line.row()).toHtmlEscaped());
        QToolTip::showText(help->globalPos(), whole, viewport(), visualRect(line));
    } else {
        QToolTip::hideText();
    }
    return true;
}

void ListBox::openCurrentLine()
{
    const QModelIndex line = currentIndex();
    if (!line.isValid())
        return;
    if (line.row() != selectedRow())
        selectionModel()->select(line, QItemSelectionModel::ClearAndSelect);
    emit opened();
}

bool ListBox::isCut(const QModelIndex &line) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int needed = itemDelegateForIndex(line)->sizeHint(option, line).width();
    return needed > (visualRect(line) & viewport()->rect()).width();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index,
                                                              const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (!index.isValid() || command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}
