#include "textdata/textstore.h"

void TextStore::eraseTextTables()
{
    VerseText.erase();
    SuraName.erase();
    SuraFirst.erase();
    SuraCount.erase();
}

TextStore &TextStore::shared()
{
    static TextStore store;
    return store;
}
