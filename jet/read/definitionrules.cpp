#include "jet/read/definitionrules.h"

#include "jet/read/names.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace jet::read {

namespace {

void knownTypes(const Pages &pages, const TableDefinition &table)
{
    for (const ColumnDefinition &column : table.columns)
        if (!pages.format().knows(column.type))
            pages.refuse();
}

// A column keeps its number for good: deleting one leaves a gap, and a
// row never holds more columns than the most the table has had.
void ownNumbers(const Pages &pages, const TableDefinition &table)
{
    QSet<int> numbers;
    for (const ColumnDefinition &column : table.columns) {
        if (column.number >= table.maxColumns || column.number >= DefinitionPage::MostColumns
            || numbers.contains(column.number))
            pages.refuse();
        numbers.insert(column.number);
    }
}

// Access takes no control character (codes 0 to 31) into a name.
void ownNames(const Pages &pages, const TableDefinition &table)
{
    QSet<QString> names;
    for (const ColumnDefinition &column : table.columns) {
        if (column.name.isEmpty())
            pages.refuse();
        for (const QChar c : column.name)
            if (c.unicode() < 0x20)
                pages.refuse();
        const QString folded = nameKey(column.name);
        if (names.contains(folded))
            pages.refuse();
        names.insert(folded);
    }
}

// A number takes its type's size: the length a fixed column states is
// that size. Text and bytes take their length, of a character or a byte at
// least.
void fixedColumnsApart(const Pages &pages, const TableDefinition &table)
{
    std::vector<const ColumnDefinition *> fixed;
    for (const ColumnDefinition &column : table.columns) {
        if (!column.fixed)
            continue;
        const int size = fixedSize(column.type);
        if (isLongValue(column.type) || (size > 0 && column.length != size) || column.fixedBytes == 0)
            pages.refuse();
        fixed.push_back(&column);
    }
    std::sort(fixed.begin(), fixed.end(),
              [](const ColumnDefinition *a, const ColumnDefinition *b) { return a->fixedOffset < b->fixedOffset; });
    for (std::size_t i = 1; i < fixed.size(); ++i)
        if (fixed[i - 1]->fixedOffset + fixed[i - 1]->fixedBytes > fixed[i]->fixedOffset)
            pages.refuse();
}

void ownVariablePlaces(const Pages &pages, const TableDefinition &table)
{
    QSet<int> places;
    for (const ColumnDefinition &column : table.columns) {
        if (!column.variable())
            continue;
        if (column.variableIndex >= table.variableColumns || places.contains(column.variableIndex))
            pages.refuse();
        places.insert(column.variableIndex);
    }
}

// The table's two maps: of all its data pages, and of those with room.
void twoMaps(const Pages &pages, const TableDefinition &table)
{
    if (table.usageMap == table.freeMap)
        pages.refuse();
}

} // namespace

void checkDefinition(const Pages &pages, const TableDefinition &table)
{
    knownTypes(pages, table);
    ownNumbers(pages, table);
    ownNames(pages, table);
    fixedColumnsApart(pages, table);
    ownVariablePlaces(pages, table);
    twoMaps(pages, table);
}

} // namespace jet::read
