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
constexpr std::uint8_t versionJet4 = 0x01;

constexpr std::size_t obfuscatedStart = 0x18;
constexpr std::size_t obfuscatedSize = 128;
constexpr std::array<std::uint8_t, 4> obfuscationKey = {0xc7, 0xda, 0x39, 0x6b}; // 0x6b39dac7

constexpr std::size_t codePageOffset = 0x3c;
constexpr std::size_t databaseKeyOffset = 0x3e;
constexpr std::size_t passwordOffset = 0x42;
constexpr std::size_t passwordSize = 40; // 20 UCS-2 units
constexpr std::size_t sortOrderOffset = 0x6e;
constexpr std::size_t creationDateOffset = 0x72;

constexpr std::uint16_t codePageWestern = 1252;
constexpr std::uint16_t sortOrderGeneral = 1033;

// RC4 is its own inverse: the same call hides and reveals.
void rc4(std::span<std::uint8_t> data)
{
    std::array<std::uint8_t, 256> state;
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = std::uint8_t(j + state[i] + obfuscationKey[i % obfuscationKey.size()]);
        std::swap(state[i], state[j]);
    }
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    for (std::uint8_t &byte : data) {
        x = std::uint8_t(x + 1);
        y = std::uint8_t(y + state[x]);
        std::swap(state[x], state[y]);
        byte ^= state[std::uint8_t(state[x] + state[y])];
    }
}

// Jet4 masks the password once more with the whole days of the creation
// date, as a 4-byte little-endian number repeated over the 40 bytes.
void applyPasswordMask(std::uint8_t *password, double creationDate)
{
    const auto days = std::uint32_t(std::int32_t(creationDate));
    std::array<std::uint8_t, 4> mask;
    putU32(mask.data(), days);
    for (std::size_t i = 0; i < passwordSize; ++i)
        password[i] ^= mask[i % mask.size()];
}

bool canMask(double creationDate)
{
    return std::isfinite(creationDate) && creationDate > std::numeric_limits<std::int32_t>::min() - 1.0
           && creationDate < std::numeric_limits<std::int32_t>::max() + 1.0;
}

} // namespace

void writeHeaderPage(std::span<std::uint8_t> page, const DatabaseOptions &options)
{
    const std::u16string password = toUtf16(options.password);
    if (password.size() * 2 > passwordSize)
        throw WriteError("the database password has more than 20 characters");
    if (!canMask(options.creationDate))
        throw WriteError("the creation date is not a usable OLE date");

    std::uint8_t *p = page.data();
    putU8(p, format::pageType::database);
    putU8(p + 1, 0x01);
    std::copy(std::begin(engineName), std::end(engineName), p + 4);
    putU32(p + versionOffset, versionJet4);

    putU16(p + codePageOffset, codePageWestern);
    putU32(p + databaseKeyOffset, 0); // 0: data pages are not encrypted
    const std::vector<std::uint8_t> passwordBytes = ucs2Bytes(password);
    std::copy(passwordBytes.begin(), passwordBytes.end(), p + passwordOffset);
    applyPasswordMask(p + passwordOffset, options.creationDate);
    putU16(p + sortOrderOffset, sortOrderGeneral);
    putF64(p + creationDateOffset, options.creationDate);

    rc4(page.subspan(obfuscatedStart, obfuscatedSize));
}

std::string readPassword(std::span<const std::uint8_t> database)
{
    if (database.size() < obfuscatedStart + obfuscatedSize || database[0] != format::pageType::database)
        throw std::invalid_argument("not a Jet database header");
    if (database[versionOffset] != versionJet4)
        throw std::invalid_argument("not a Jet4 database");

    std::array<std::uint8_t, obfuscatedStart + obfuscatedSize> header;
    std::copy_n(database.begin(), header.size(), header.begin());
    rc4(std::span(header).subspan(obfuscatedStart));

    std::uint8_t *password = header.data() + passwordOffset;
    const double creationDate = getF64(header.data() + creationDateOffset);
    if (canMask(creationDate))
        applyPasswordMask(password, creationDate);

    std::u16string text;
    for (std::size_t i = 0; i < passwordSize; i += 2) {
        const char16_t unit = getU16(password + i);
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return toUtf8(text);
}

} // namespace jet4
