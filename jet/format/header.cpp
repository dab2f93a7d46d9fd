/*
 * Holds the header's RC4 hiding and Jet 4's date mask of the password.
 */
#include "jet/format/header.h"

#include "jet/format/bytes.h"
#include "jet/format/rc4.h"

#include <cmath>
#include <limits>

namespace jet::header {

// The key is the same for every file: scheduled once.
void obfuscate(std::span<std::uint8_t> bytes)
{
    static const rc4::Key key(ObfuscationKey);
    key.apply(bytes);
}

std::optional<DateMask> dateMask(double creationDate)
{
    const double days = std::trunc(creationDate);
    // The negated test also turns down NaN, for which both comparisons are false.
    if (!(days >= std::numeric_limits<std::int32_t>::min() && days <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    DateMask mask;
    bytes::put32(mask.data(), std::uint32_t(std::int32_t(days)));
    return mask;
}

void applyDateMask(std::span<std::uint8_t> password, const DateMask &mask)
{
    // The 4-byte mask repeats: password byte 5, for instance, is XORed with mask[1].
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] ^= mask[i % mask.size()];
}

} // namespace jet::header
