// The settings file: the input is the whole "divet.dat", read as start-up
// reads it.
#include "fuzzsupport.h"

#include "settings/languagesetting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ScratchFolder folder;
    folder.write(QStringLiteral("divet.dat"), data, size);
    fatalErrorNumber([] { LoadLanguage(); });
    return 0;
}
