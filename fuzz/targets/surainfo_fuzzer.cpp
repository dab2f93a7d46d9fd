// The sura information file: the input is the whole "sureler.dat", read as
// the information window reads it at each load.
#include "fuzzsupport.h"

#include "textdata/surainfofile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ScratchFolder folder;
    folder.write(QStringLiteral("sureler.dat"), data, size);
    // One table for the whole run, as slots the file doesn't reach keep what
    // an earlier read left there.
    static SuraInfoTable table;
    fatalErrorNumber([&] { table.SU(); });
    // Whatever the file held, every slot keeps its fixed length.
    for (int slot = 0; slot <= table.InfoRecord.upperBound; ++slot)
        if (table.InfoRecord(slot).size() != SuraInfoTable::RecordLength)
            std::abort();
    return 0;
}
