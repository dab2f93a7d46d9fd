// The verse database: the input is the whole "divette.mdb". Both languages
// are applied as the program applies them, verses first, then suras, each
// load opening the file afresh: header and password check, the catalog, the
// table "divet", its columns and every cell the loaders read.
#include "fuzzsupport.h"

#include "textdata/databaseloader.h"
#include "textdata/textstore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ScratchFolder folder;
    folder.write(QStringLiteral("divette.mdb"), data, size);
    for (const Language language : {Language::Turkish, Language::English}) {
        DatabaseLoader loader;
        Texts texts;
        fatalErrorNumber([&] { loader.LoadVerses(language, texts); });
        fatalErrorNumber([&] { loader.LoadSuras(language, texts); });
    }
    return 0;
}
