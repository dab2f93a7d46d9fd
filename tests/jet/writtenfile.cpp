/*
 * A test helper holding a written Jet file as bytes, with reads and writes of little-endian fields
 * at byte positions and the page layout taken from the version's format tables. Row positions come
 * from each data page's row offset table. Column entries and names are found by walking a table
 * definition page. On top of these, rows are replaced in place and reflowed on their page, column
 * names are rewritten, and Null variable cells are filled. Pages are found by number times page
 * size, so every position here is absolute in `bytes`.
 */
#include "tests/jet/writtenfile.h"

#include "jet/format/rowoffsets.h"
#include "jet/format/text.h"
#include "tests/common/fixturedatabase.h"

#include <QtEndian>
#include <stdexcept>

WrittenFile::WrittenFile(QByteArray bytes, jet::Version version)
    : bytes(std::move(bytes)), format(jet::Format::of(version))
{
}

quint16 WrittenFile::u16(qsizetype at) const { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 WrittenFile::u32(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
void WrittenFile::put16(qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
void WrittenFile::put32(qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

qsizetype WrittenFile::rowOffset(quint32 pageAndRow) const
{
    // Each slot has a two-byte entry, so slot 3's entry lies 6 bytes past the page's row offset
    // table.
    return page(jet::pageOf(pageAndRow)) + format.dataPage.rowOffsets + 2 * jet::rowOf(pageAndRow);
}

void WrittenFile::flagRow(quint32 pageAndRow, quint16 flags)
{
    // The entry is ORed, so flags already set stay set and its offset bits are kept.
    put16(rowOffset(pageAndRow), u16(rowOffset(pageAndRow)) | flags);
}

// Each row runs up to where the row before it starts, the first to the end
// of its page.
WrittenFile::Span WrittenFile::row(quint32 pageAndRow) const
{
    const qsizetype start = page(jet::pageOf(pageAndRow));
    const qsizetype offset = rowOffset(pageAndRow);
    return {start + (u16(offset) & jet::RowOffset::Mask),
            jet::rowOf(pageAndRow) == 0 ? start + format.pageSize : start + (u16(offset - 2) & jet::RowOffset::Mask)};
}

void WrittenFile::replaceRow(quint32 pageAndRow, const QByteArray &stored)
{
    const qsizetype start = page(jet::pageOf(pageAndRow));
    // Rows are packed downward from the page end, so the last slot's row is the lowest one on the
    // page.
    const int rows = u16(start + format.dataPage.rowCount);
    const Span old = row(pageAndRow);
    // Negative when the row shrinks. For example, a 20-byte row stored as 24 bytes gives 4, and
    // everything from `lowest` up to the row moves 4 bytes toward the page start.
    const qsizetype grown = stored.size() - (old.end - old.start);
    const qsizetype lowest = start + (u16(start + format.dataPage.rowOffsets + 2 * (rows - 1)) & jet::RowOffset::Mask);
    if (grown > u16(start + jet::DataPage::FreeSpace))
        throw std::out_of_range("the page has no room for the row");
    // The slice is taken as its own array before the replace writes, so the source and target
    // ranges may overlap. Equal lengths keep the file's size unchanged.
    bytes.replace(lowest - grown, old.start - lowest, bytes.mid(lowest, old.start - lowest));
    // The row now starts `grown` earlier and still ends where it ended, because its end comes from
    // the previous slot's entry, which is not touched.
    bytes.replace(old.start - grown, stored.size(), stored);
    // Only this slot and later ones moved, so earlier slots keep their offsets. The subtraction
    // runs on the whole entry, flag bits included.
    for (int slot = jet::rowOf(pageAndRow); slot < rows; ++slot) {
        const qsizetype offset = rowOffset(jet::pageAndRow(jet::pageOf(pageAndRow), quint32(slot)));
        put16(offset, quint16(u16(offset) - grown));
    }
    put16(start + jet::DataPage::FreeSpace, quint16(u16(start + jet::DataPage::FreeSpace) - grown));
}

int WrittenFile::columnCount(quint32 definitionPage) const
{
    return u16(definition(definitionPage, format.table.columnCount));
}

qsizetype WrittenFile::columnEntries(quint32 definitionPage) const
{
    const jet::TableDefinitionLayout &table = format.table;
    // Real index entries start at the `realIndexes` field, and the column entries follow directly
    // after them.
    return definition(definitionPage, table.realIndexes)
        + qsizetype(u32(definition(definitionPage, table.realIndexCount))) * table.realIndexEntrySize;
}

std::vector<WrittenFile::Name> WrittenFile::names(quint32 definitionPage) const
{
    std::vector<Name> found;
    // Names follow all column entries, in the same order, so name i belongs to column entry i.
    qsizetype at = columnEntries(definitionPage) + qsizetype(columnCount(definitionPage)) * format.column.size;
    for (int column = 0; column < columnCount(definitionPage); ++column) {
        const int length = format.columnNameLengthSize == 1 ? quint8(bytes[at]) : u16(at);
        const QByteArrayView name = QByteArrayView(bytes).sliced(at + format.columnNameLengthSize, length);
        // Names that don't decode in code page 1254 are kept as empty text, so they still hold
        // their place.
        found.push_back({at, jet::text::decode(version(), name, 1254).value_or(QString())});
        at += format.columnNameLengthSize + length;
    }
    return found;
}

qsizetype WrittenFile::columnEntry(quint32 definitionPage, const QString &name) const
{
    const std::vector<Name> all = names(definitionPage);
    // The first column whose name matches is used. Its index gives its entry's position.
    for (std::size_t column = 0; column < all.size(); ++column)
        if (all[column].text == name)
            return columnEntries(definitionPage) + qsizetype(column) * format.column.size;
    throw std::out_of_range("no such column");
}

void WrittenFile::rename(quint32 definitionPage, const QString &name, const QByteArray &stored)
{
    const std::vector<Name> all = names(definitionPage);
    // The region from the first name to the page end is rebuilt whole; the page's earlier bytes
    // stay as they are.
    const qsizetype start = all.front().at;
    const qsizetype pageEnd = page(definitionPage) + format.pageSize;
    QByteArray renamed;
    qsizetype end = start;
    for (const Name &column : all) {
        const qsizetype size = format.columnNameLengthSize;
        const int length = size == 1 ? quint8(bytes[column.at]) : u16(column.at);
        // Every column whose name equals `name` gets `stored`. The others keep their own bytes.
        const QByteArray now = column.text == name ? stored : bytes.mid(column.at + size, length);
        QByteArray prefix(size, '\0');
        prefix[0] = char(now.size() & 0xff);
        if (size == 2)
            prefix[1] = char(now.size() >> 8);
        renamed += prefix + now;
        end = column.at + size + length;
    }
    renamed += bytes.mid(end, pageEnd - end);
    // The region keeps its length: bytes past the page end are cut off, and a shorter region is
    // padded with zeros. For example, a name 2 bytes shorter leaves 2 zero bytes at the page end.
    renamed.resize(pageEnd - start, '\0');
    bytes.replace(start, pageEnd - start, renamed);
}

QByteArray WrittenFile::stored(const QString &text) const
{
    if (version() == jet::Version::Jet3)
        return text.toLatin1();
    // The string's UTF-16 code units as they lie in memory, two bytes each, with no compression.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

qsizetype WrittenFile::fixedCell(quint32 definitionPage, quint32 pageAndRow, const QString &column) const
{
    // The row starts with its column count, which is skipped before the column's fixed offset is
    // added.
    return row(pageAndRow).start + format.rowNumberSize
        + u16(columnEntry(definitionPage, column) + format.column.fixedOffset);
}

std::vector<int> WrittenFile::variableOffsets(quint32 definitionPage, Span span) const
{
    const QByteArrayView stored = QByteArrayView(bytes).sliced(span.start, span.end - span.start);
    const int columns = format.rowNumberSize == 1 ? quint8(stored[0]) : u16(span.start);
    std::vector<int> offsets;
    // A row that stores a different number of columns than the definition is refused. The null
    // mask's bytes at the row end are excluded, e.g. 9 columns take (9+7)/8 = 2 bytes.
    if (columns != columnCount(definitionPage)
        || !jet::rowoffsets::read(format, stored, stored.size() - (columns + 7) / 8, offsets))
        throw std::out_of_range("the row has no variable part");
    return offsets;
}

WrittenFile::Span WrittenFile::variableCell(quint32 definitionPage, quint32 pageAndRow, const QString &column) const
{
    const Span span = row(pageAndRow);
    const std::vector<int> offsets = variableOffsets(definitionPage, span);
    const std::size_t place = u16(columnEntry(definitionPage, column) + format.column.variableIndex);
    // Offsets are relative to the row start, and variable column i runs from offset i to offset
    // i+1.
    return {span.start + offsets[place], span.start + offsets[place + 1]};
}

// The cell goes where its Null left off; the variable columns after it
// start that much later.
void WrittenFile::fillNullCell(quint32 definitionPage, quint32 pageAndRow, const QString &column,
                               const QByteArray &stored)
{
    const Span span = row(pageAndRow);
    const std::vector<int> offsets = variableOffsets(definitionPage, span);
    const qsizetype entry = columnEntry(definitionPage, column);
    const std::size_t place = u16(entry + format.column.variableIndex);
    // Only a cell with zero length is filled.
    if (offsets[place] != offsets[place + 1])
        throw std::out_of_range("the cell holds a value");
    // Only the row's bytes up to the end of its variable data are kept; the offset table is
    // rebuilt and the mask is copied from the old row.
    QByteArray filled = bytes.mid(span.start, offsets.back());
    filled.insert(offsets[place], stored);
    std::vector<std::uint8_t> row(filled.begin(), filled.end());
    std::vector<std::uint16_t> starts(offsets.begin(), offsets.end() - 1);
    // Columns after the cell start `stored.size()` later. The cell's own start stays.
    for (std::size_t later = place + 1; later < starts.size(); ++later)
        starts[later] += quint16(stored.size());
    const std::size_t maskSize = std::size_t(columnCount(definitionPage) + 7) / 8;
    if (!jet::rowoffsets::append(format, row, starts, maskSize))
        throw std::out_of_range("the row grows past what its offsets can point to");
    QByteArray mask = bytes.mid(span.end - qsizetype(maskSize), qsizetype(maskSize));
    const int number = u16(entry + format.column.number);
    // For example, column number 10 sets bit 2 of mask byte 1, marking the cell as holding a
    // value.
    mask[number / 8] = char(mask[number / 8] | (1 << (number % 8)));
    replaceRow(pageAndRow, QByteArray(reinterpret_cast<const char *>(row.data()), qsizetype(row.size())) + mask);
}

quint32 WrittenFile::tableRow(int row) const
{
    const TableRowSpan span = tableRowSpan(bytes, version(), row);
    const quint32 number = quint32(span.start / format.pageSize);
    // The scan stops only on a match, so the span must be the start of a row on that page.
    for (quint32 slot = 0;; ++slot)
        if (rowStart(jet::pageAndRow(number, slot)) == span.start)
            return jet::pageAndRow(number, slot);
}

qsizetype WrittenFile::cell(int row, const QString &column) const
{
    return variableCell(TablePage, tableRow(row), column).start;
}

quint32 WrittenFile::catalogRow(const QString &name) const
{
    // Page 0 is skipped. Only data pages owned by the catalog's definition page are searched, and
    // the first row whose Name decodes equal to `name` wins.
    for (quint32 number = 1; number < bytes.size() / format.pageSize; ++number) {
        const qsizetype at = page(number);
        if (bytes[at] != char(jet::PageType::Data) || u32(at + jet::DataPage::Owner) != jet::Catalog::DefinitionPage)
            continue;
        for (quint32 slot = 0; slot < u16(at + format.dataPage.rowCount); ++slot) {
            const Span cell = variableCell(jet::Catalog::DefinitionPage, jet::pageAndRow(number, slot), "Name");
            const QByteArrayView stored = QByteArrayView(bytes).sliced(cell.start, cell.end - cell.start);
            if (jet::text::decode(version(), stored, 1254) == name)
                return jet::pageAndRow(number, slot);
        }
    }
    throw std::out_of_range("no such catalog entry");
}
