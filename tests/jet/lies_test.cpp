// Files that tell the reader lies: each damage keeps the file's other
// structures readable and makes a page, a definition, a catalog entry, a
// row or a cell mean something it can't. Each must end with 3343 in both
// languages, through the program's loaders, which read one verse column,
// and through divet-export, which reads every column: side by side, the two
// refuse alike, and both name the rule the row breaks (jet/read/rules.h) as
// the refusal's reason. In Jet 3 and in Jet 4 where the format can hold it.
// Every rule of the reader is broken by a row, or is listed below with why
// no row through one table can break it. The damage is done with the
// writer's own knowledge of where things lie (jet/format).

#include "divetconfig.h"
#include "jet/format/codes.h"
#include "jet/format/format.h"
#include "jet/format/header.h"
#include "jet/format/nullmask.h"
#include "jet/format/rowoffsets.h"
#include "jet/read/rules.h"
#include "jet/write/jetwriter.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/fixturedatabase.h"
#include "tests/common/programfolderscope.h"
#include "tests/jet/writtenfile.h"
#include "textdata/databaseloader.h"

#include <QProcess>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <map>
#include <span>

Q_DECLARE_METATYPE(jet::Version)

namespace {

using jet::read::Rule;

constexpr quint32 TablePage = WrittenFile::TablePage;
// A second table, "tablo", is defined on the page after the verse table's.
constexpr quint32 SecondTablePage = TablePage + 1;

// Verses whose memos lie on long-value pages: rows 3 and 5 take one
// long-value row each, of the same length; row 4 a chain of two.
constexpr int OneRow = 3;
constexpr int Chained = 4;
constexpr int SameLength = 5;

QString repeated(const QString &phrase, int length)
{
    return phrase.repeated(length / int(phrase.size()) + 1).left(length);
}

// The fixture with plain text in both formats, and a second table.
QByteArray fixture(jet::Version format)
{
    const jet::write::Table second{"tablo",
                                   {{"Ayet", jet::ColumnType::Memo}, {"Verse", jet::ColumnType::Memo}},
                                   {{std::string("başka"), std::string("other")}}};
    return FixtureDatabase()
        .withFormat(format)
        .withTable(second)
        .withUncompressedText()
        .withCell(OneRow, "Ayet", repeated("ayet üç ", 301))
        .withCell(OneRow, "Verse", repeated("verse three ", 302))
        .withCell(Chained, "Ayet", repeated("ayet dört ", 3001))
        .withCell(Chained, "Verse", repeated("verse four ", 3002))
        .withCell(SameLength, "Ayet", repeated("ayet beş ", 301))
        .withCell(SameLength, "Verse", repeated("verse five ", 302))
        .bytes();
}

using File = WrittenFile;
using Damage = std::function<void(File &)>;

struct Lie {
    const char *what;
    Rule rule; // the rule the refusal names
    Damage damage;
    bool jet3 = true; // the format can hold it
};

// The rules no lie told through one table can break, and why.
const std::map<Rule, const char *> &rulesWithoutLies()
{
    static const std::map<Rule, const char *> rules{
        {Rule::PagesOwner, "only a check of the whole file sees two tables' maps (divet-export --check)"},
        {Rule::RoomOnOwnPages, "only a check of the whole file reads a table's map of pages with room"},
    };
    return rules;
}

// Both verse memos of a row.
void forBothVerses(File &file, int row, const std::function<void(File &, qsizetype)> &damage)
{
    for (const char *column : {"Ayet", "Verse"})
        damage(file, file.cell(row, column));
}

// Jet 4: a row's variable offsets, read from its end (null mask, count,
// then the offsets, the end of the data last).
struct Jet4Offsets {
    File &file;
    qsizetype tableEnd;
    qsizetype at(int index) const { return tableEnd - 4 - 2 * index; }
    int get(int index) const { return file.u16(at(index)); }
    void set(int index, int value) { file.put16(at(index), quint16(value)); }
};

// A field of a column entry of the verse table.
qsizetype field(const File &file, const QString &column, int offset)
{
    return file.columnEntry(TablePage, column) + offset;
}

void copy16(File &file, qsizetype to, qsizetype from)
{
    file.put16(to, file.u16(from));
}

// A row's column count, as wide as the version keeps it.
int columnCount(const File &file, quint32 pageAndRow)
{
    const qsizetype at = file.rowStart(pageAndRow);
    return file.format.rowNumberSize == 1 ? quint8(file.bytes[at]) : file.u16(at);
}
void setColumnCount(File &file, quint32 pageAndRow, int count)
{
    const qsizetype at = file.rowStart(pageAndRow);
    if (file.format.rowNumberSize == 1)
        file.bytes[at] = char(count);
    else
        file.put16(at, quint16(count));
}

// Where variable offset `place` of a row shorter than 256 bytes lies: read
// from the end, past the null mask, one byte each in Jet 3, two in Jet 4.
qsizetype variableOffset(const File &file, quint32 pageAndRow, int place)
{
    const File::Span row = file.row(pageAndRow);
    if (row.end - row.start >= 256)
        qFatal("the row is a short one");
    const qsizetype end = row.end - qsizetype(jet::nullmask::size(std::size_t(columnCount(file, pageAndRow))));
    return file.format.rowNumberSize == 1 ? end - 2 - place : end - 4 - 2 * place;
}
int getOffset(const File &file, qsizetype at)
{
    return file.format.rowNumberSize == 1 ? quint8(file.bytes[at]) : file.u16(at);
}
void setOffset(File &file, qsizetype at, int value)
{
    if (file.format.rowNumberSize == 1)
        file.bytes[at] = char(value);
    else
        file.put16(at, quint16(value));
}

// The first data page of the verse table, and where the verse table's usage
// map lies.
qsizetype firstDataPage(const File &file)
{
    return file.page(jet::pageOf(file.tableRow(1)));
}
File::Span usageMap(const File &file)
{
    return file.row(file.u32(file.definition(TablePage, file.format.table.usageMap)));
}

const QList<Lie> &lies()
{
    const auto &entry = [](const File &file) { return file.format.column; };
    const auto &table = [](const File &file) { return file.format.table; };
    static const QList<Lie> all{
        // The table definition.
        {"a type code the version doesn't know", Rule::KnownTypes,
         [](File &file) {
             const auto unknown = char(file.version() == jet::Version::Jet3 ? jet::ColumnType::AccessObjectData
                                                                            : jet::ColumnType(0x0E));
             for (const char *column : {"sure", "Sura"})
                 file.bytes[file.columnEntry(TablePage, column)] = unknown;
         }},
        {"Verse numbered as sure", Rule::OwnNumbers,
         [=](File &file) {
             copy16(file, field(file, "Verse", entry(file).number), field(file, "sure", entry(file).number));
         }},
        {"Verse numbered past the most columns a row holds", Rule::OwnNumbers,
         [=](File &file) {
             copy16(file, field(file, "Verse", entry(file).number), file.definition(TablePage, table(file).maxColumns));
         }},
        {"Verse named Ayet and a NUL", Rule::OwnNames,
         [](File &file) { file.rename(TablePage, "Verse", file.stored(QStringLiteral("Ayet") + QChar(0))); }},
        {"Sura named SURE", Rule::OwnNames, [](File &file) { file.rename(TablePage, "Sura", file.stored("SURE")); }},
        {"Length named nothing", Rule::OwnNames, [](File &file) { file.rename(TablePage, "Length", {}); }},
        {"memo columns marked fixed", Rule::FixedColumnTypes,
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"}) {
                 const qsizetype flags = file.columnEntry(TablePage, column) + file.format.column.flags;
                 file.bytes[flags] = char(quint8(file.bytes[flags]) | jet::ColumnFlag::Fixed);
             }
         }},
        // Past the others, where a row's fixed part ends.
        {"sure fixed and no byte long", Rule::FixedColumnTypes,
         [=](File &file) {
             const qsizetype flags = field(file, "sure", entry(file).flags);
             file.bytes[flags] = char(quint8(file.bytes[flags]) | jet::ColumnFlag::Fixed);
             file.put16(field(file, "sure", entry(file).length), 0);
             file.put16(field(file, "sure", entry(file).fixedOffset), 4);
         }},
        {"Length relabelled Byte", Rule::FixedColumnTypes,
         [](File &file) { file.bytes[file.columnEntry(TablePage, "Length")] = char(jet::ColumnType::Byte); }},
        {"location given Length's offset", Rule::FixedColumnsApart,
         [=](File &file) {
             copy16(file, field(file, "location", entry(file).fixedOffset),
                    field(file, "Length", entry(file).fixedOffset));
         }},
        {"Verse given Ayet's variable place", Rule::OwnVariablePlaces,
         [=](File &file) {
             copy16(file, field(file, "Verse", entry(file).variableIndex),
                    field(file, "Ayet", entry(file).variableIndex));
         }},
        {"no variable columns said to be", Rule::OwnVariablePlaces,
         [=](File &file) { file.put16(file.definition(TablePage, table(file).variableColumns), 0); }},
        // The definition holds one place more, which none of the rows has.
        {"Verse given a place past the rows' variable offsets", Rule::VariablePlace,
         [=](File &file) {
             file.put16(file.definition(TablePage, table(file).variableColumns), 5);
             file.put16(field(file, "Verse", entry(file).variableIndex), 4);
         }},
        {"the map of the table's pages being its map of pages with room", Rule::TwoMaps,
         [=](File &file) {
             file.put32(file.definition(TablePage, table(file).usageMap),
                        file.u32(file.definition(TablePage, table(file).freeMap)));
         }},
        {"the map of the table's pages in a deleted row", Rule::UsageMapLive,
         [=](File &file) {
             file.flagRow(file.u32(file.definition(TablePage, table(file).usageMap)), jet::RowOffset::Deleted);
         }},
        {"the map of the table's pages in a row kept elsewhere", Rule::UsageMapLive,
         [=](File &file) {
             file.flagRow(file.u32(file.definition(TablePage, table(file).usageMap)), jet::RowOffset::Elsewhere);
         }},

        // The catalog.
        {"two tables named divet", Rule::TableNames,
         [](File &file) {
             const File::Span name = file.variableCell(jet::Catalog::DefinitionPage, file.catalogRow("tablo"), "Name");
             file.bytes.replace(name.start, name.end - name.start, file.stored("DIVET"));
         }},
        // The catalog's entry names it something other than a table.
        {"divet's entry naming the catalog's own definition page", Rule::TablePages,
         [](File &file) {
             file.put16(file.fixedCell(jet::Catalog::DefinitionPage, file.catalogRow(jet::Catalog::Name), "Type"), 5);
             file.put32(file.fixedCell(jet::Catalog::DefinitionPage, file.catalogRow("divet"), "Id"),
                        jet::Catalog::DefinitionPage);
         }},
        {"divet's entry naming another table's definition page", Rule::TablePages,
         [](File &file) {
             file.put32(file.fixedCell(jet::Catalog::DefinitionPage, file.catalogRow("divet"), "Id"), SecondTablePage);
         }},
        // The only table named divet, the second one renamed, has the root
        // of all containers for its parent, which is no container of tables.
        {"the only table named divet outside the Tables container", Rule::CatalogParent,
         [](File &file) {
             const quint32 divet = file.catalogRow("divet");
             const quint32 second = file.catalogRow("tablo");
             const File::Span name = file.variableCell(jet::Catalog::DefinitionPage, divet, "Name");
             file.bytes.replace(name.start, name.end - name.start, file.stored("xivet"));
             const File::Span secondName = file.variableCell(jet::Catalog::DefinitionPage, second, "Name");
             file.bytes.replace(secondName.start, secondName.end - secondName.start, file.stored("divet"));
             file.put32(file.fixedCell(jet::Catalog::DefinitionPage, second, "ParentId"), jet::Catalog::ContainerRoot);
         }},
        // Compressed, the name is shorter: mode switches fill its place.
        {"the catalog's own entry named divet", Rule::TableNames,
         [](File &file) {
             const File::Span name =
                 file.variableCell(jet::Catalog::DefinitionPage, file.catalogRow(jet::Catalog::Name), "Name");
             QByteArray divet = QByteArray("\xff\xfe" "divet");
             divet.resize(name.end - name.start, '\0');
             file.bytes.replace(name.start, divet.size(), divet);
         },
         false},

        // The cells, of each column and not only the one read.
        // The cells stay 12-byte memo cells, longer than the text column's
        // length of 0.
        {"memo columns changed to text", Rule::TextCell,
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"})
                 file.bytes[file.columnEntry(TablePage, column)] = char(jet::ColumnType::Text);
         }},
        {"memo columns changed to binary", Rule::BinaryCell,
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"})
                 file.bytes[file.columnEntry(TablePage, column)] = char(jet::ColumnType::Binary);
         }},
        // The English memo names the Turkish one's long-value row, stated
        // to be just as long.
        {"a verse memo in its row's other memo's long-value row", Rule::LongValueOwner,
         [](File &file) {
             const qsizetype ayet = file.cell(OneRow, "Ayet");
             const qsizetype verse = file.cell(OneRow, "Verse");
             file.put32(verse, file.u32(ayet));
             file.put32(verse + jet::Memo::DataPointer, file.memoData(ayet));
         }},
        {"a memo on a page that is no data page", Rule::PageKind,
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) {
                 file.bytes[file.page(jet::pageOf(file.memoData(cell)))] = char(0x04); // an index page
             });
         }},
        {"a memo on a data page of the table", Rule::LongValuePage,
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) {
                 file.put32(file.page(jet::pageOf(file.memoData(cell))) + jet::DataPage::Owner, TablePage);
             });
         }},
        // Each flag alone, though Access sets both on a row it deletes.
        {"memos in a deleted long-value row and in one kept elsewhere", Rule::LongValueRowLive,
         [](File &file) {
             file.flagRow(file.memoData(file.cell(OneRow, "Ayet")), jet::RowOffset::Deleted);
             file.flagRow(file.memoData(file.cell(OneRow, "Verse")), jet::RowOffset::Elsewhere);
         }},
        {"two memos in one long-value row", Rule::LongValueOwner,
         [](File &file) {
             for (const char *column : {"Ayet", "Verse"})
                 file.put32(file.cell(SameLength, column) + jet::Memo::DataPointer,
                            file.memoData(file.cell(OneRow, column)));
         }},
        // The chain's first link fills a page of its own: it shrinks to its
        // last four bytes, which lead back to itself, the page's free space
        // growing to match. Read again and again, it would never grow to the
        // length the memo states.
        {"a memo chain that comes back to its first link", Rule::MemoChainLoop,
         [](File &file) {
             forBothVerses(file, Chained, [](File &file, qsizetype cell) {
                 const quint32 first = file.memoData(cell);
                 const qsizetype page = file.page(jet::pageOf(first));
                 if (jet::rowOf(first) != 0 || file.u16(page + file.format.dataPage.rowCount) != 1)
                     qFatal("the chain's first link has a page of its own");
                 const int start = file.format.pageSize - jet::Memo::LinkSize;
                 file.put16(file.rowOffset(first), quint16(start));
                 file.put16(page + jet::DataPage::FreeSpace, quint16(start - file.format.dataPage.rowOffsets - 2));
                 file.put32(page + start, first);
             });
         }},
        // The English memo moves one byte back over the end of the Turkish
        // one and loses its own last byte: both stay in their row and are
        // stated to be just that long.
        {"plain text of odd length", Rule::MemoText,
         [](File &file) {
             const TableRowSpan span = tableRowSpan(file.bytes, jet::Version::Jet4, 1);
             const qsizetype row = span.start;
             Jet4Offsets offsets{file, span.end - 1};
             const int ayet = 2, verse = 3, end = 4; // of sure, Sura, Ayet, Verse
             const int verseStart = offsets.get(verse);
             const int dataEnd = offsets.get(end);
             file.bytes.replace(row + verseStart - 1, dataEnd - verseStart,
                                file.bytes.mid(row + verseStart, dataEnd - verseStart));
             offsets.set(verse, verseStart - 1);
             offsets.set(end, dataEnd - 2);
             for (const int column : {ayet, verse}) {
                 const qsizetype cell = row + offsets.get(column);
                 const int length = offsets.get(column + 1) - offsets.get(column) - jet::Memo::CellSize;
                 file.put32(cell, quint32(length) | jet::Memo::InRow);
             }
         },
         false},

        // The rows.
        {"a data page counting a row less", Rule::FreeSpace,
         [](File &file) {
             const qsizetype count = file.page(jet::pageOf(file.tableRow(1))) + file.format.dataPage.rowCount;
             file.put16(count, file.u16(count) - 1);
         }},
        {"a row holding no column", Rule::RowCounts,
         [](File &file) {
             const qsizetype row = file.rowStart(file.tableRow(3));
             file.bytes[row] = 0;
             if (file.format.rowNumberSize == 2)
                 file.bytes[row + 1] = 0;
         }},
        // Row 3 says it moved to where row 2 lives.
        {"a row kept where a live row is", Rule::MovedRow,
         [](File &file) {
             file.put32(file.rowStart(file.tableRow(3)), file.tableRow(2));
             file.flagRow(file.tableRow(3), jet::RowOffset::Elsewhere);
         }},
        // Rows 3 and 4 both say they moved to the place of row 2, which is
        // marked as such a place.
        {"two rows kept in one place", Rule::MovedRow,
         [](File &file) {
             const quint32 place = file.tableRow(2);
             for (const int row : {3, 4}) {
                 file.put32(file.rowStart(file.tableRow(row)), place);
                 file.flagRow(file.tableRow(row), jet::RowOffset::Elsewhere);
             }
             file.flagRow(place, jet::RowOffset::Deleted);
         }},

        // The file and its pages.
        {"the version byte of a later Access", Rule::JetFile,
         [](File &file) { file.bytes[jet::header::VersionOffset] = 2; }},
        {"a memo on a page past the end of the file", Rule::PageInFile,
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) {
                 const auto past = quint32(file.bytes.size() / file.format.pageSize + 5);
                 file.put32(cell + jet::Memo::DataPointer, jet::pageAndRow(past, 0));
             });
         }},
        {"a memo in a row its page doesn't have", Rule::RowOnPage,
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) {
                 file.put32(cell + jet::Memo::DataPointer, jet::pageAndRow(jet::pageOf(file.memoData(cell)), 200));
             });
         }},
        {"a data page's row offsets running past the page", Rule::RowOffsetsOnPage,
         [](File &file) { file.put16(firstDataPage(file) + file.format.dataPage.rowCount, 0x0fff); }},
        {"a row starting past the row before it", Rule::RowWithinPage,
         [](File &file) {
             const qsizetype offsets = firstDataPage(file) + file.format.dataPage.rowOffsets;
             file.put16(offsets + 2, quint16((file.u16(offsets) & jet::RowOffset::Mask) + 1));
         }},
        // The usage maps.
        {"the map of the table's pages of an unknown kind", Rule::UsageMapForm,
         [](File &file) { file.bytes[usageMap(file).start] = 7; }},
        {"the map of the table's pages naming pages past the file", Rule::UsageMapPagesInFile,
         [](File &file) { file.put32(usageMap(file).start + 1, 0x00f00000); }},
        {"a data page of the verse table owned by the second table", Rule::DataPageOwner,
         [](File &file) { file.put32(firstDataPage(file) + jet::DataPage::Owner, SecondTablePage); }},
        // The definition's pages and form.
        {"the verse table's definition going on to the catalog's page", Rule::DefinitionChainLength,
         [](File &file) { file.put32(file.definition(TablePage, jet::DefinitionPage::NextPage), jet::Catalog::DefinitionPage); }},
        {"the verse table's definition stated long enough to go on to the catalog's page",
         Rule::DefinitionChainOwnPages,
         [](File &file) {
             file.put32(file.definition(TablePage, jet::DefinitionPage::Length), quint32(file.format.pageSize + 16));
             file.put32(file.definition(TablePage, jet::DefinitionPage::NextPage), jet::Catalog::DefinitionPage);
         }},
        {"the verse table's definition going on to itself", Rule::DefinitionChain,
         [](File &file) {
             file.put32(file.definition(TablePage, jet::DefinitionPage::Length), quint32(3 * file.format.pageSize));
             file.put32(file.definition(TablePage, jet::DefinitionPage::NextPage), TablePage);
         }},
        {"a definition of no columns", Rule::DefinitionForm,
         [=](File &file) { file.put16(file.definition(TablePage, table(file).columnCount), 0); }},
        {"a definition stating more columns than it holds", Rule::DefinitionEntries,
         [=](File &file) { file.put16(file.definition(TablePage, table(file).columnCount), 40); }},
        {"sure named half a character", Rule::ColumnNameText,
         [](File &file) { file.rename(TablePage, "sure", QByteArray("abc")); }, false},
        {"sure declared 4,000 bytes long", Rule::DeclaredLengths,
         [=](File &file) { file.put16(field(file, "sure", entry(file).length), 4000); }},
        {"sure declared 509 bytes long", Rule::DeclaredLengths,
         [=](File &file) { file.put16(field(file, "sure", entry(file).length), 509); }, false},
        // The rows.
        {"a verse row counting fewer columns than its variable offsets hold", Rule::RowVariablesWithinCount,
         [](File &file) { setColumnCount(file, file.tableRow(2), 4); }},
        {"a verse row counting more columns than the table has had", Rule::RowColumnsWithinDefinition,
         [](File &file) { setColumnCount(file, file.tableRow(2), columnCount(file, file.tableRow(2)) + 1); }},
        {"a verse row whose Sura starts after its Ayet", Rule::VariableOffsets,
         [](File &file) {
             const quint32 row = file.tableRow(1);
             setOffset(file, variableOffset(file, row, 1), getOffset(file, variableOffset(file, row, 2)) + 1);
         }},
        {"Length placed past the rows' fixed part", Rule::FixedPart,
         [=](File &file) { file.put16(field(file, "Length", entry(file).fixedOffset), 100); }},
        // The cells.
        {"sure relabelled a replication id", Rule::NumberCell,
         [](File &file) { file.bytes[file.columnEntry(TablePage, "sure")] = char(jet::ColumnType::ReplicationId); }},
        {"memo cells of no known kind", Rule::MemoCell,
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) { file.put32(cell, file.u32(cell) | jet::Memo::KindMask); });
         }},
        {"memos stated a byte longer than their long-value rows", Rule::MemoLength,
         [](File &file) {
             forBothVerses(file, OneRow, [](File &file, qsizetype cell) { file.put32(cell, file.u32(cell) + 1); });
         }},
        // The catalog.
        {"the catalog's Type column renamed", Rule::CatalogColumns,
         [](File &file) { file.rename(jet::Catalog::DefinitionPage, "Type", file.stored("Tipo")); }},
        {"divet's catalog entry without an id", Rule::CatalogId,
         [](File &file) {
             const quint32 row = file.catalogRow("divet");
             const qsizetype mask = file.row(row).end - qsizetype(jet::nullmask::size(std::size_t(columnCount(file, row))));
             file.bytes[mask] = char(quint8(file.bytes[mask]) & ~1); // Id, column 0
         }},
        {"the catalog's Tables container deleted", Rule::CatalogParent,
         [](File &file) { file.flagRow(file.catalogRow("Tables"), jet::RowOffset::Deleted); }},
        // The header. Decoded under its key, the plain pages are no pages
        // of their kind.
        {"a key in the header over pages that are not encoded", Rule::PageKind,
         [](File &file) {
             const auto hidden = std::span(reinterpret_cast<std::uint8_t *>(file.bytes.data()), file.format.pageSize)
                                     .subspan(jet::header::ObfuscatedStart,
                                              std::size_t(file.format.header.obfuscatedSize));
             jet::header::obfuscate(hidden);
             file.put32(jet::header::DatabaseKeyOffset, jet::write::DefaultDatabaseKey);
             jet::header::obfuscate(hidden);
         }},
    };
    return all;
}

const char *formatName(jet::Version format)
{
    return format == jet::Version::Jet3 ? "Jet 3" : "Jet 4";
}

// A reader's refusal: its error number (0: none) and its reason.
struct Refusal {
    int error = 0;
    QString reason;
};

Refusal refusalOf(const std::function<void()> &load)
{
    try {
        load();
    } catch (const FatalError &error) {
        return {error.number(), error.details()};
    }
    return {};
}

struct Outcome {
    Refusal turkish;
    Refusal english;
    int exportStatus = -1;
    QList<QByteArray> exportMessage; // its lines
};

Outcome readThroughEverything(const QByteArray &bytes)
{
    Outcome outcome;
    ProgramFolderScope folder;
    const QString path = folder.writeFile(QStringLiteral("divette.mdb"), bytes);
    Texts texts;
    outcome.turkish = refusalOf([&] { DatabaseLoader().LoadVerses(Language::Turkish, texts); });
    outcome.english = refusalOf([&] { DatabaseLoader().LoadVerses(Language::English, texts); });
    QProcess exporter;
    exporter.setStandardOutputFile(QProcess::nullDevice());
    exporter.start(QStringLiteral(DIVET_EXPORT_TOOL),
                   {"--password", QString::fromUtf8(divet::config::databasePassword), path, "divet"});
    if (exporter.waitForFinished(120000) && exporter.exitStatus() == QProcess::NormalExit)
        outcome.exportStatus = exporter.exitCode();
    outcome.exportMessage = exporter.readAllStandardError().split('\n');
    return outcome;
}

} // namespace

class JetLiesTest : public QObject {
    Q_OBJECT

private slots:
    void soundFileReadsWhole_data();
    void soundFileReadsWhole();
    void everyLieIsRefused_data();
    void everyLieIsRefused();
    void everyRuleIsBrokenByALie();
};

void JetLiesTest::soundFileReadsWhole_data()
{
    QTest::addColumn<jet::Version>("format");
    for (const jet::Version format : {jet::Version::Jet3, jet::Version::Jet4})
        QTest::newRow(formatName(format)) << format;
}

void JetLiesTest::soundFileReadsWhole()
{
    QFETCH(jet::Version, format);
    const Outcome outcome = readThroughEverything(fixture(format));
    QCOMPARE(outcome.turkish.error, 0);
    QCOMPARE(outcome.english.error, 0);
    QCOMPARE(outcome.exportStatus, 0);
}

void JetLiesTest::everyLieIsRefused_data()
{
    QTest::addColumn<jet::Version>("format");
    QTest::addColumn<int>("lie");
    for (qsizetype lie = 0; lie < lies().size(); ++lie)
        for (const jet::Version format : {jet::Version::Jet3, jet::Version::Jet4})
            if (format == jet::Version::Jet4 || lies()[lie].jet3)
                QTest::addRow("%s, %s", formatName(format), lies()[lie].what) << format << int(lie);
}

void JetLiesTest::everyLieIsRefused()
{
    QFETCH(jet::Version, format);
    QFETCH(int, lie);
    File file(fixture(format), format);
    const QByteArray sound = file.bytes;
    lies()[lie].damage(file);
    QVERIFY(file.bytes != sound);
    QCOMPARE(file.bytes.size(), sound.size());

    const QString rule = QString::fromUtf8(jet::read::sentence(lies()[lie].rule));
    const Outcome outcome = readThroughEverything(file.bytes);
    QCOMPARE(outcome.turkish.error, 3343);
    QCOMPARE(outcome.english.error, 3343);
    QVERIFY2(outcome.turkish.reason.startsWith(rule), qPrintable(outcome.turkish.reason));
    QVERIFY2(outcome.english.reason.startsWith(rule), qPrintable(outcome.english.reason));
    QCOMPARE(outcome.exportStatus, 1);
    QVERIFY2(outcome.exportMessage.size() >= 2 && outcome.exportMessage[0].startsWith("3343 "),
             outcome.exportMessage.join('\n').constData());
    QVERIFY2(outcome.exportMessage[1].startsWith(rule.toUtf8()), outcome.exportMessage[1].constData());
}

void JetLiesTest::everyRuleIsBrokenByALie()
{
    for (const jet::read::RuleStatement &statement : jet::read::rules()) {
        const bool told = std::any_of(lies().begin(), lies().end(),
                                      [&](const Lie &lie) { return lie.rule == statement.rule; });
        QVERIFY2(told != rulesWithoutLies().contains(statement.rule), statement.sentence);
    }
}

QTEST_GUILESS_MAIN(JetLiesTest)
#include "lies_test.moc"
