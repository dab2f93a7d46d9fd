#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QString>
#include <QStringList>
#include <memory>

// Texts that lines show after their start, kept where they already are
// rather than copied into each line: a line names its text by a key of the
// source's own, and the source gives the text only when the line is shown.
class LineTexts {
public:
    virtual ~LineTexts() = default;
    virtual QString text(quint64 key) const = 0;
};

// A line of a list box: the list's start number `start`, which lines may
// share, followed, for a line that goes on, by the text `restKey` names in
// the list's rest. A line is as small as that, so that thousands of them are
// listed without a string or a count of references each.
struct ListLine {
    qint32 start = 0;
    bool goesOn = false;
    quint64 restKey = 0;
};
Q_DECLARE_TYPEINFO(ListLine, Q_PRIMITIVE_TYPE);

// The lines of a list box, in the order they were added.
class ListLines : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QString text(int row) const;
    // Lines that go on no further than their start, one for each text.
    void append(const QStringList &texts);
    // Empties the list and fills it with `lines`, whose starts are numbers
    // into `starts` and whose rest keys name texts in `rest`.
    void refill(QStringList starts, QList<ListLine> lines, std::shared_ptr<const LineTexts> rest);
    void clear();
    // Empties the list and hands over its lines' memory, emptied.
    QList<ListLine> takeEmptied();

private:
    QStringList m_starts;
    QList<ListLine> m_lines;
    std::shared_ptr<const LineTexts> m_rest;
};

// A single-selection list box as the user knows it from classic forms: once
// a row is chosen the user can move the selection but never clear it (no
// Ctrl+click deselect), and chosen() reports every change of the selected
// row, by mouse, by the arrow keys or by code. Emptying the list chooses
// nothing. Lines added to an empty list make the first line the current one,
// the one with the focus frame, without choosing it; while no row is
// selected, the first arrow key chooses that row instead of moving past it.
// Enter (not its repeats while held) or a double click acts on the current
// line: it is chosen as a click on it would choose it, then opened() is
// reported. A line longer than the box is cut at its right edge: no
// horizontal scroll bar, no ellipsis; hovering over a cut line shows its
// whole text as a tooltip, and a screen reader is given the whole line.
// Every line is one line of text in the box's font, so all rows have the
// height of the first and long lists stay fast.
class ListBox : public QListView {
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    int count() const;
    // The text of the line at 0-based `row`; "" when there is no such line.
    QString text(int row) const;
    void clear();
    // clear(), handing over the memory the lines took: a list refilled after
    // every clear, as the results are, gets it back through refill()
    // instead of taking fresh memory each time.
    QList<ListLine> clearForRefill();
    void addItem(const QString &text);
    // Lines added at once: the list is laid out once for all of them.
    void addItems(const QStringList &texts);
    // Empties the list and fills it with `lines` at once (ListLine); the
    // lines keep `rest`, whose texts they show, and their starts.
    void refill(QStringList starts, QList<ListLine> lines, std::shared_ptr<const LineTexts> rest);

    // The 0-based selected row; -1 when no row is selected.
    int selectedRow() const;
    // Selects the row and scrolls it into view, as a click on it would;
    // chosen() follows even when the row was selected already. False, with
    // nothing changed, when there is no such row.
    bool choose(int row);

signals:
    void chosen();
    void opened();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    // After lines were added: the first line becomes the current one.
    void linesAdded(bool wasEmpty);
    void openCurrentLine();
    // Whether the box shows less than the whole of the line.
    bool isCut(const QModelIndex &line) const;

    ListLines *m_lines;
};
