#include "datapack/jet4/header.h"

#include "datapack/jet4/bytes.h"
#include "datapack/jet4/format.h"
#include "datapack/jet4/textcodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace jet4 {
namespace {

constexpr char engineName[] = "Standard Jet DB";
constexpr std::size_t versionOffset = 0x14;

constexpr std::size_t obfuscatedStart = 0x18;
constexpr std::array<std::uint8_t, 4> obfuscationKey = {0xc7, 0xda, 0x39, 0x6b}; // 0x6b39dac7

constexpr std::size_t codePageOffset = 0x3c;
constexpr std::size_t databaseKeyOffset = 0x3e;
constexpr std::size_t passwordOffset = 0x42;

// RC4 is its own inverse: the same call hides and reveals.
void rc4(std::span<std::uint8_t> data)
{
    std::array<std::uint8_t, 256> state;
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        // Key scheduling: the four key bytes repeat over the 256 state entries.
        j = std::uint8_t(j + state[i] + obfuscationKey[i % obfuscationKey.size()]);
        std::swap(state[i], state[j]);
    }
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    for (std::uint8_t &byte : data) {
        x = std::uint8_t(x + 1);
        y = std::uint8_t(y + state[x]);
        std::swap(state[x], state[y]);
        // Each byte is XORed with the next keystream byte, which is why a second call over the
        // same bytes restores them.
        byte ^= state[std::uint8_t(state[x] + state[y])];
    }
}

// Jet 4 masks the password once more with the whole days of the creation
// date, as a 4-byte little-endian number repeated over the 40 bytes.
void applyPasswordMask(std::span<std::uint8_t> password, double creationDate)
{
    // Truncates toward zero: 36526.75 gives day 36526, and -1.5 gives -1, stored as 0xffffffff.
    const auto days = std::uint32_t(std::int32_t(creationDate));
    std::array<std::uint8_t, 4> mask;
    putU32(mask.data(), days);
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] ^= mask[i % mask.size()];
}

bool canMask(double creationDate)
{
    // Each bound lies one step past the int32 range, so truncation stays in range: 2147483647.9
    // passes, while 2147483648.0, NaN and infinity fail.
    return std::isfinite(creationDate) && creationDate > std::numeric_limits<std::int32_t>::min() - 1.0
           && creationDate < std::numeric_limits<std::int32_t>::max() + 1.0;
}

} // namespace

void writeHeaderPage(std::span<std::uint8_t> page, const DatabaseOptions &options)
{
    const format::FileFormat format = format::fileFormat(options);
    EncodedText password;
    try {
        password = encodeText(format, options.password);
    } catch (const WriteError &error) {
        throw WriteError(std::string("the database password: ") + error.what());
    }
    if (password.bytes.size() > format.passwordSize)
        throw WriteError("the database password has more than 20 characters");
    if (!canMask(options.creationDate))
        throw WriteError("the creation date is not a usable OLE date");

    std::uint8_t *p = page.data();
    putU8(p, format::pageType::database);
    putU8(p + 1, 0x01);
    // The copy includes the name's terminating zero byte.
    std::copy(std::begin(engineName), std::end(engineName), p + 4);
    putU32(p + versionOffset, format.version);

    putU16(p + codePageOffset, format.recordedCodePage);
    putU32(p + databaseKeyOffset, 0); // 0: data pages are not encrypted
    std::copy(password.bytes.begin(), password.bytes.end(), p + passwordOffset);
    if (format.passwordMaskedByDate)
        applyPasswordMask(page.subspan(passwordOffset, format.passwordSize), options.creationDate);
    putU16(p + format.sortOrderOffset, format::sortOrderGeneral);
    if (format.creationDateOffset != 0)
        putF64(p + format.creationDateOffset, options.creationDate);

    rc4(page.subspan(obfuscatedStart, format.obfuscatedSize));
}

} // namespace jet4
