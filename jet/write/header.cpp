/*
 * Fills page 0 from the options. The password is encoded and the date mask computed first, so a
 * bad password or date throws before any byte is written. Then the signature, version code,
 * recorded code page, key, password, sort order and Jet 4 creation date go in, with the password
 * masked by the date where the layout asks.
 */
#include "jet/write/header.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/format/header.h"
#include "jet/write/text.h"

#include <algorithm>
#include <optional>

namespace jet::write {

void writeHeaderPage(std::span<std::uint8_t> page, const DatabaseOptions &options)
{
    const FileFormat format = FileFormat::of(options);
    const HeaderLayout &layout = format.header;
    EncodedText password;
    try {
        password = encodeText(format, options.password);
    } catch (const WriteError &error) {
        throw WriteError(std::string("the database password: ") + error.what());
    }
    // The limit is checked in encoded bytes against the layout's password field size.
    if (password.bytes.size() > std::size_t(layout.passwordSize))
        throw WriteError("the database password has more than 20 characters");
    const std::optional<header::DateMask> dateMask = header::dateMask(options.creationDate);
    if (!dateMask)
        throw WriteError("the creation date is not a usable OLE date");

    std::uint8_t *p = page.data();
    std::copy(header::Signature.begin(), header::Signature.end(), p);
    bytes::put32(p + header::VersionOffset, std::uint32_t(layout.versionCode));

    bytes::put16(p + header::CodePageOffset, format.recordedCodePage);
    bytes::put32(p + header::DatabaseKeyOffset, options.databaseKey);
    std::copy(password.bytes.begin(), password.bytes.end(), p + header::PasswordOffset);
    // Masking works on the field in place, so it must follow the copy of the password bytes.
    if (layout.passwordMaskedByDate)
        header::applyDateMask(page.subspan(header::PasswordOffset, std::size_t(layout.passwordSize)), *dateMask);
    bytes::put16(p + layout.sortOrder, SortOrderGeneral);
    if (layout.creationDate != 0)
        bytes::putF64(p + layout.creationDate, options.creationDate);

    // This runs last, so that every field in its range, the masked password included, is already
    // written.
    header::obfuscate(page.subspan(header::ObfuscatedStart, std::size_t(layout.obfuscatedSize)));
}

} // namespace jet::write
