#include "jet/read/header.h"

#include "jet/format/bytes.h"
#include "jet/format/header.h"
#include "jet/format/text.h"
#include "jet/read/readerror.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace jet::read {

namespace {

// The header fits the smaller page, Jet 3's: the least any file holds.
int headerPageSize()
{
    return Format::of(Version::Jet3).pageSize;
}

// The header, revealed up to `length` bytes past the start of the hidden part.
QByteArray revealed(const QByteArray &file, int length)
{
    QByteArray page = file.left(headerPageSize());
    header::obfuscate(std::span(reinterpret_cast<std::uint8_t *>(page.data()) + header::ObfuscatedStart,
                                std::size_t(length)));
    return page;
}

int recordedCodePage(const QByteArray &revealed)
{
    return bytes::u16(revealed, header::CodePageOffset);
}

QString untilNul(const QString &text)
{
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

} // namespace

std::optional<Version> headerVersion(const QByteArray &file)
{
    if (file.size() < headerPageSize()
        || !file.startsWith(QByteArrayView(header::Signature.data(), qsizetype(header::Signature.size()))))
        return std::nullopt;
    for (const Version version : {Version::Jet3, Version::Jet4}) {
        const Format &format = Format::of(version);
        if (bytes::u8(file, header::VersionOffset) == format.header.versionCode)
            return file.size() >= format.pageSize ? std::optional(version) : std::nullopt;
    }
    return std::nullopt;
}

Version readHeaderVersion(const QByteArray &file)
{
    if (const std::optional<Version> version = headerVersion(file))
        return *version;
    // Access 2007 and later name another engine, and keep their version
    // (2 and up) where Jet keeps its own.
    static constexpr std::string_view LaterSignature{"\0\x01\0\0Standard ACE DB\0", 20};
    QString found = QStringLiteral("no Jet database header");
    if (file.startsWith(QByteArrayView(LaterSignature.data(), qsizetype(LaterSignature.size()))))
        found = QStringLiteral("an Access 2007 or later database");
    else if (file.startsWith(QByteArrayView(header::Signature.data(), qsizetype(header::Signature.size()))))
        found = file.size() > header::VersionOffset && bytes::u8(file, header::VersionOffset) <= 1
            ? QStringLiteral("a file of %1 bytes, shorter than its header page").arg(file.size())
            : QStringLiteral("version code %1").arg(bytes::u8(file, header::VersionOffset));
    Place place;
    place.page = 0;
    place.about = found;
    throw ReadError(Rule::JetFile, std::move(place));
}

int headerCodePage(const QByteArray &file)
{
    return recordedCodePage(revealed(file, header::CodePageOffset + 2 - header::ObfuscatedStart));
}

std::uint32_t headerDatabaseKey(const QByteArray &file)
{
    return bytes::u32(revealed(file, header::DatabaseKeyOffset + 4 - header::ObfuscatedStart),
                      header::DatabaseKeyOffset);
}

QString headerPassword(const QByteArray &file, Version version)
{
    const HeaderLayout &layout = Format::of(version).header;
    QByteArray page = revealed(file, layout.obfuscatedSize);
    const auto stored = std::span(reinterpret_cast<std::uint8_t *>(page.data()) + header::PasswordOffset,
                                  std::size_t(layout.passwordSize));
    const QByteArrayView storedBytes(stored.data(), qsizetype(stored.size()));
    if (version == Version::Jet3)
        return untilNul(text::decodeJet3(storedBytes, text::jet3CodePage(recordedCodePage(page))));

    const double creationDate = qFromLittleEndian<double>(page.constData() + layout.creationDate);
    header::applyDateMask(stored, header::dateMask(creationDate).value_or(header::DateMask{}));
    return untilNul(text::decodeUcs2(storedBytes));
}

} // namespace jet::read
