/*
 * Reads the header page of a Jet file. headerVersion() matches the signature and version byte
 * against each known format, and readHeaderVersion() turns a failed match into a ReadError
 * describing what was found. The code page, the database key and the password are read from a copy
 * of the first header page, with its hidden part revealed only as far as each field needs, so the
 * file itself is never changed. Jet 3 passwords are decoded in the recorded code page. Jet 4
 * passwords are first unmasked with a mask derived from the creation date, then decoded as UCS-2.
 * Both are cut at the first NUL.
 */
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
    // The copy is what gets revealed. Callers must have passed headerVersion(), which ensures the
    // file holds at least this many bytes.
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
    // Text without a NUL is returned whole.
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

} // namespace

std::optional<Version> headerVersion(const QByteArray &file, FieldObserver *observer)
{
    // A file shorter than the Jet 3 page, or one without the signature, is rejected before its
    // version byte is read.
    if (file.size() < headerPageSize()
        || !file.startsWith(QByteArrayView(header::Signature.data(), qsizetype(header::Signature.size()))))
        return std::nullopt;
    // The version byte is compared with each format's code in turn, and the first match decides
    // the version.
    for (const Version version : {Version::Jet3, Version::Jet4}) {
        const Format &format = Format::of(version);
        if (bytes::u8(file, header::VersionOffset) != format.header.versionCode)
            continue;
        // A later version's page can be larger, so a file can pass the first length test and still
        // be too short for the version it names.
        if (file.size() < format.pageSize)
            return std::nullopt;
        // The observer is told of the fields only once a version has been found.
        if (observer) {
            observer->read({ReadField::Signature, 0, qint64(header::Signature.size())});
            observer->read({ReadField::Version, header::VersionOffset, 1});
        }
        return version;
    }
    return std::nullopt;
}

Version readHeaderVersion(const QByteArray &file, FieldObserver *observer)
{
    if (const std::optional<Version> version = headerVersion(file, observer))
        return *version;
    // Access 2007 and later name another engine, and keep their version
    // (2 and up) where Jet keeps its own.
    static constexpr std::string_view LaterSignature{"\0\x01\0\0Standard ACE DB\0", 20};
    QString found = QStringLiteral("no Jet database header");
    // The message is chosen by what the file starts with: the later engine's signature, Jet's own
    // signature, or neither.
    if (file.startsWith(QByteArrayView(LaterSignature.data(), qsizetype(LaterSignature.size()))))
        found = QStringLiteral("an Access 2007 or later database");
    else if (file.startsWith(QByteArrayView(header::Signature.data(), qsizetype(header::Signature.size()))))
        found = file.size() > header::VersionOffset && bytes::u8(file, header::VersionOffset) <= 1
            ? QStringLiteral("a file of %1 bytes, shorter than its header page").arg(file.size())
            : QStringLiteral("version code %1").arg(bytes::u8(file, header::VersionOffset));
    Place place;
    place.page = 0;
    place.about = found;
    // Every failure here is filed against page 0 under Rule::JetFile.
    throw ReadError(Rule::JetFile, std::move(place));
}

int headerCodePage(const QByteArray &file, FieldObserver *observer)
{
    if (observer)
        observer->read({ReadField::CodePage, header::CodePageOffset, 2});
    return recordedCodePage(revealed(file, header::CodePageOffset + 2 - header::ObfuscatedStart));
}

std::uint32_t headerDatabaseKey(const QByteArray &file)
{
    return bytes::u32(revealed(file, header::DatabaseKeyOffset + 4 - header::ObfuscatedStart),
                      header::DatabaseKeyOffset);
}

QString headerPassword(const QByteArray &file, Version version, FieldObserver *observer)
{
    const HeaderLayout &layout = Format::of(version).header;
    if (observer) {
        observer->read({ReadField::Password, header::PasswordOffset, layout.passwordSize});
        if (version == Version::Jet4)
            observer->read({ReadField::CreationDate, layout.creationDate, 8});
    }
    // The whole hidden part is revealed, because the password and the Jet 4 creation date both lie
    // within it.
    QByteArray page = revealed(file, layout.obfuscatedSize);
    const auto stored = std::span(reinterpret_cast<std::uint8_t *>(page.data()) + header::PasswordOffset,
                                  std::size_t(layout.passwordSize));
    const QByteArrayView storedBytes(stored.data(), qsizetype(stored.size()));
    // Jet 3 text is decoded in the code page that this same revealed page records.
    if (version == Version::Jet3)
        return untilNul(text::decodeJet3(storedBytes, text::jet3CodePage(recordedCodePage(page))));

    const double creationDate = qFromLittleEndian<double>(page.constData() + layout.creationDate);
    // When dateMask() yields nothing for the creation date, a default-constructed DateMask is
    // applied instead.
    header::applyDateMask(stored, header::dateMask(creationDate).value_or(header::DateMask{}));
    return untilNul(text::decodeUcs2(storedBytes));
}

} // namespace jet::read
