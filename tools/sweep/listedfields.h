#pragma once

#include "tools/sweep/fieldmap.h"

#include <QString>
#include <cstdint>
#include <vector>

// The fields whose change makes another consistent table, written from the
// format, each with its reason: a sweep may read such a change as good and
// print something else. The list is not taken from what any sweep found.
namespace sweep {

struct ListedField {
    FieldKind kind;
    const char *change; // which changes of the field
    const char *reason;
};

const std::vector<ListedField> &listedFields();

// The entry of the list that a change of a byte of `field` from `before` to
// `after` falls under, where the whole field holds `fieldBefore` and
// `fieldAfter` (little-endian); nullptr for none.
const ListedField *listed(const Field &field, std::uint64_t fieldBefore, std::uint64_t fieldAfter);

} // namespace sweep
