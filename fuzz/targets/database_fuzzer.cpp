// The verse database: the input is the whole "divette.mdb". Both languages
// are applied as the program applies them, verses first, then suras, each
// load opening the file afresh: header and password check, the catalog, the
// table "divet", its columns and every cell the loaders read.
#include "fuzzsupport.h"

#include "textdata/databaseloader.h"
#include "textdata/textstore.h"

#include <bit>

namespace {

// libmdb is not instrumented, so libFuzzer can't tell an input that reads
// a hundred rows from one that reads none. One branch per error and per
// power of two of the rows reached lets it keep the inputs that get further.
volatile int sink;

void noteOutcome(int error, int rowsReached)
{
    switch (error) {
    case 0: sink = 0; break;
    case 6: sink = 6; break;
    case 13: sink = 13; break;
    case 94: sink = 94; break;
    case 3021: sink = 3021; break;
    case 3031: sink = 3031; break;
    case 3078: sink = 3078; break;
    case 3265: sink = 3265; break;
    case 3343: sink = 3343; break;
    default: sink = -1; break;
    }
    switch (std::bit_width(unsigned(rowsReached))) {
    case 0: sink = 0; break;
    case 1: sink = 1; break;
    case 2: sink = 2; break;
    case 3: sink = 3; break;
    case 4: sink = 4; break;
    case 5: sink = 5; break;
    case 6: sink = 6; break;
    case 7: sink = 7; break;
    case 8: sink = 8; break;
    case 9: sink = 9; break;
    case 10: sink = 10; break;
    case 11: sink = 11; break;
    case 12: sink = 12; break;
    default: sink = 13; break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ScratchFolder folder;
    folder.write(QStringLiteral("divette.mdb"), data, size);
    TextStore &store = TextStore::shared();
    for (const Language language : {Language::Turkish, Language::English}) {
        noteOutcome(fatalErrorNumber([&] { LoadVerses(language); }), store.LoadRow);
        noteOutcome(fatalErrorNumber([&] { LoadSuras(language); }), store.LoadRow);
    }
    return 0;
}
