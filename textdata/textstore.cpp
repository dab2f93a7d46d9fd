/*
 * Keeps one Texts for the whole run in a function-local static, replaced or reset whole by
 * assignment.
 */
#include "textdata/textstore.h"

namespace {
Texts &stored()
{
    static Texts texts;
    return texts;
}
}

const Texts &TextStore::texts()
{
    return stored();
}

void TextStore::erase()
{
    stored() = Texts();
}

void TextStore::replace(Texts texts)
{
    stored() = std::move(texts);
}
