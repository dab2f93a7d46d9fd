/*
 * Lists every Rule with the sentence that states it, one entry per enumerator, stored at the index
 * equal to the enumerator's value. Because of that order, sentence() finds a rule's statement by
 * indexing alone, with no search. A compile-time check fails the build if any entry is out of
 * place or has no sentence. rules() hands out the whole list, for callers that go through every
 * rule.
 */
#include "jet/read/rules.h"

namespace jet::read {

namespace {

// The size comes from the last enumerator plus one. A rule added after RoomOnOwnPages must
// therefore replace it here and in rules.h, or the array stays one short. Entries left out at the
// end are zero-initialised: their rule is the first enumerator and their sentence is null, which
// inOrder() rejects.
constexpr std::array<RuleStatement, std::size_t(Rule::RoomOnOwnPages) + 1> All{{
    {Rule::JetFile, "The file is a Jet 3 or Jet 4 database and holds its header page whole"},
    {Rule::PageInFile, "A page a pointer names lies within the file, past its header page"},
    {Rule::PageKind, "A page a pointer names is of the kind the pointer needs, and marked as pages are"},

    {Rule::RowOffsetsOnPage, "A data page's row offsets fit on the page"},
    {Rule::FreeSpace, "A data page's free space is the room between its row offsets and its rows"},
    {Rule::RowOnPage, "A row a pointer names is one of its page's rows"},
    {Rule::RowWithinPage, "A row lies between its page's row offsets and the row before it"},

    {Rule::UsageMapLive, "A table's usage map is a live row"},
    {Rule::UsageMapForm, "A usage map is of a known kind and holds its header"},
    {Rule::UsageMapPagesInFile, "A usage map names only pages within the file"},
    {Rule::DataPageOwner, "A page a table's usage map names is a data page of that table"},
    {Rule::MovedRow,
     "A row kept elsewhere names a row of its table marked deleted, which no other row names"},

    {Rule::DefinitionForm,
     "A table definition holds its header, a column at least and no more than 256, and its index entries"},
    {Rule::DefinitionChain, "A table definition's chain of pages never comes back to a page of its own"},
    {Rule::DefinitionChainLength,
     "A table definition goes on to a next page exactly while its stated length needs one"},
    {Rule::DefinitionChainOwnPages,
     "A table definition never goes on to a page where a table's definition starts"},
    {Rule::DefinitionEntries, "A table definition holds every column entry and name it states"},
    {Rule::ColumnNameText, "A column's name is whole text"},
    {Rule::KnownTypes, "Every column's type is one the file's version knows"},
    {Rule::OwnNumbers,
     "Every column number is its own and below the most columns a row of the table holds"},
    {Rule::OwnNames,
     "Every column name holds something, no control character, and is its own regardless of case"},
    {Rule::DeclaredLengths,
     "Text and Binary columns are no longer than Access makes them: 255 bytes in Jet 3, 510 in Jet 4, "
     "and Jet 4 text a whole number of characters"},
    {Rule::FixedColumnTypes,
     "A fixed column is of a type a row's fixed part holds, as long as its type, a byte at least"},
    {Rule::FixedColumnsApart, "No two fixed columns overlap in a row's fixed part"},
    {Rule::OwnVariablePlaces,
     "Every variable column has a place of its own among the variable columns, below their count"},
    {Rule::TwoMaps, "A table's map of its data pages is not its map of pages with room"},

    {Rule::RowCounts, "A row holds a column at least, and its column count and null mask lie within it"},
    {Rule::RowColumnsWithinDefinition,
     "A row holds no more columns than its table's definition says a row may hold"},
    {Rule::VariableOffsets, "A row's variable offsets lie within it and run in order up to the end of its data"},
    {Rule::RowVariablesWithinCount,
     "The variable columns a row holds are those of the columns its count covers"},
    {Rule::FixedPart, "A row's fixed part holds every fixed column the row holds, whole"},
    {Rule::VariablePlace, "A row has a place among its variable offsets for every variable column it holds"},

    {Rule::NumberCell, "A number's cell is as long as its type"},
    {Rule::TextCell, "A text cell ends with a whole character and holds no more than its column allows"},
    {Rule::BinaryCell, "A binary cell holds no more bytes than its column allows"},
    {Rule::MemoCell, "A memo cell holds its header, of a known kind, and states no more bytes than the file holds"},
    {Rule::MemoLength, "A memo's long-value rows hold exactly the bytes its cell states"},
    {Rule::MemoChainLoop, "A memo's chain of long-value rows never comes back to a link"},
    {Rule::MemoText, "A memo's text ends with a whole character"},
    {Rule::LongValuePage, "A memo's long-value row lies on a long-value page"},
    {Rule::LongValueRowLive, "A memo's long-value row is live: neither deleted nor kept elsewhere"},
    {Rule::LongValueOwner, "A long-value row belongs to one cell"},

    {Rule::CatalogColumns,
     "The catalog has the columns Id, ParentId, Name and Type (and Flags, to list its tables), each of its usual type"},
    {Rule::CatalogId, "Every table of the catalog has an id (and a name, to be listed)"},
    {Rule::CatalogParent, "A table's parent is a live container of the Tables kind"},
    {Rule::TableNames, "No two tables share a name, regardless of case"},
    {Rule::TablePages,
     "Every table has a definition page of its own, and the catalog's page is the catalog's"},

    {Rule::PagesOwner, "A data page belongs to the usage map of one table"},
    {Rule::RoomOnOwnPages, "A table's map of pages with room names only pages of its usage map"},
}};

// Checked at compile time: entry i must name rule i and carry a sentence. For example, swapping
// two lines puts rule 5 at index 4, and a missing entry at index 5 holds rule 0 with no sentence;
// either fails.
constexpr bool inOrder()
{
    for (std::size_t i = 0; i < All.size(); ++i)
        if (std::size_t(All[i].rule) != i || !All[i].sentence)
            return false;
    return true;
}
// A broken order stops the build, instead of sentence() quietly returning another rule's
// statement.
static_assert(inOrder(), "every rule has its sentence, in the order of the enum");

} // namespace

// The array is constexpr with static storage, so the reference stays valid for the whole program.
const std::array<RuleStatement, std::size_t(Rule::RoomOnOwnPages) + 1> &rules()
{
    return All;
}

// The returned pointer is to a string literal, valid for the life of the program.
const char *sentence(Rule rule)
{
    // Indexed without a bounds check, so `rule` must be one of the enumerators.
    return All[std::size_t(rule)].sentence;
}

} // namespace jet::read
