#pragma once

// Every rule the reader holds a file to, each with the sentence that states
// it. A file that breaks one is refused (ReadError), and the refusal names
// the rule and where it was broken: no rule is checked without a refusal of
// its own, and no refusal is made without a rule of this list.

#include <array>

namespace jet::read {

enum class Rule {
    // The file and its pages.
    JetFile,
    PageInFile,
    PageKind,
    // Data pages and the rows on them.
    RowOffsetsOnPage,
    FreeSpace,
    RowOnPage,
    RowWithinPage,
    // Usage maps.
    UsageMapLive,
    UsageMapForm,
    UsageMapPagesInFile,
    DataPageOwner,
    MovedRow,
    // Table definitions.
    DefinitionForm,
    DefinitionChain,
    DefinitionChainLength,
    DefinitionChainOwnPages,
    DefinitionEntries,
    ColumnNameText,
    KnownTypes,
    OwnNumbers,
    OwnNames,
    DeclaredLengths,
    FixedColumnTypes,
    FixedColumnsApart,
    OwnVariablePlaces,
    TwoMaps,
    // Rows.
    RowCounts,
    RowColumnsWithinDefinition,
    VariableOffsets,
    RowVariablesWithinCount,
    FixedPart,
    VariablePlace,
    // Cells.
    NumberCell,
    TextCell,
    BinaryCell,
    MemoCell,
    MemoLength,
    MemoChainLoop,
    MemoText,
    LongValuePage,
    LongValueRowLive,
    LongValueOwner,
    // The catalog.
    CatalogColumns,
    CatalogId,
    CatalogParent,
    TableNames,
    TablePages,
    // The whole file.
    PagesOwner,
    RoomOnOwnPages,
};

struct RuleStatement {
    Rule rule;
    const char *sentence;
};

// The whole list, in the order of the enum.
const std::array<RuleStatement, std::size_t(Rule::RoomOnOwnPages) + 1> &rules();
const char *sentence(Rule rule);

} // namespace jet::read
