/*
 * Loads a quran-json package folder and checks its translations. The constructor checks the folder
 * and reads the version from package.json. languages() lists the codes found as
 * dist/quran_<code>.json files, and translation() parses one such file into a Translation. Parsing
 * goes through readJson and then readSura for each sura, with FieldReader pulling typed fields and
 * throwing PackError that names the file and the sura or verse at fault. Every count is checked:
 * ids must run 1, 2, 3… in list order, each verse list must match its total_verses, and the whole
 * must match DataPack::Suras and DataPack::Verses.
 */
#include "tools/pack/quranpackage.h"

#include "tools/pack/packerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// A file that can't be opened and a parse error both become PackError naming the file; a parse
// error also gives the byte offset QJsonParseError reports. The document's shape (array or object)
// is left for the caller to check.
QJsonDocument readJson(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw PackError(file, QStringLiteral("cannot be read: %1").arg(input.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw PackError(file, QStringLiteral("malformed JSON at byte %1: %2")
                                  .arg(error.offset)
                                  .arg(error.errorString()));
    return document;
}

// Accepts only two or three lowercase ASCII letters, so "tr" and "fil" pass while "EN", "pt-br"
// and "" fail. It filters file names in languages() and checks a requested code before the code is
// built into a path.
bool isLanguageCode(const QString &text)
{
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}$"));
    return code.match(text).hasMatch();
}

// Reads the fields of one JSON object, each failure naming where it stands.
class FieldReader {
public:
    // place is the prefix every failure message starts with, such as "sura 3" or "sura 3 verse 7",
    // so an error points at the exact entry.
    FieldReader(const QString &file, const QString &place, const QJsonObject &object)
        : m_file(file), m_place(place), m_object(object)
    {
    }

    QString text(const QString &key) const
    {
        const QJsonValue value = m_object.value(key);
        if (!value.isString())
            fail(QStringLiteral("\"%1\" is missing or not a text").arg(key));
        return value.toString();
    }

    int wholeNumber(const QString &key) const
    {
        const QJsonValue value = m_object.value(key);
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number != static_cast<int>(number))
            fail(QStringLiteral("\"%1\" is missing or not a whole number").arg(key));
        return static_cast<int>(number);
    }

    QJsonArray list(const QString &key) const
    {
        const QJsonValue value = m_object.value(key);
        if (!value.isArray())
            fail(QStringLiteral("\"%1\" is missing or not a list").arg(key));
        return value.toArray();
    }

    // Marked [[noreturn]] so the getters can use it in place of a throw and never return a value
    // of the wrong type.
    [[noreturn]] void fail(const QString &problem) const
    {
        throw PackError(m_file, m_place + QStringLiteral(": ") + problem);
    }

private:
    QString m_file;
    QString m_place;
    QJsonObject m_object;
};

QJsonObject requireObject(const QString &file, const QString &place, const QJsonValue &value)
{
    if (!value.isObject())
        throw PackError(file, place + QStringLiteral(" is not an object"));
    return value.toObject();
}

// number is the sura's 1-based place in the file's top-level array. Its id must equal that place,
// so the suras must be listed in order with none missing or repeated. The sura name is taken from
// the entry's "translation" field.
Sura readSura(const QString &file, int number, const QJsonValue &value)
{
    const QString place = QStringLiteral("sura %1").arg(number);
    const FieldReader fields(file, place, requireObject(file, place, value));

    const int id = fields.wholeNumber(QStringLiteral("id"));
    if (id != number)
        fields.fail(QStringLiteral("has id %1 where %2 belongs").arg(id).arg(number));

    Sura sura;
    sura.number = number;
    sura.name = fields.text(QStringLiteral("translation"));
    sura.transliteration = fields.text(QStringLiteral("transliteration"));
    const QString type = fields.text(QStringLiteral("type"));
    // Only the exact lowercase strings are accepted; "Meccan" or "" is refused instead of silently
    // counting as meccan.
    if (type != QLatin1String("meccan") && type != QLatin1String("medinan"))
        fields.fail(QStringLiteral("type \"%1\" is neither meccan nor medinan").arg(type));
    sura.medinan = type == QLatin1String("medinan");

    const int total = fields.wholeNumber(QStringLiteral("total_verses"));
    const QJsonArray verses = fields.list(QStringLiteral("verses"));
    // Both total_verses and the list itself must agree, so a truncated verse list is caught even
    // when its ids still run in order.
    if (verses.size() != total)
        fields.fail(QStringLiteral("lists %1 verses but total_verses says %2")
                        .arg(verses.size())
                        .arg(total));

    // k is 1-based and must equal the verse's id, as with suras, so verse texts land in
    // sura.verses at index id - 1.
    for (int k = 1; k <= verses.size(); ++k) {
        const QString versePlace = QStringLiteral("sura %1 verse %2").arg(number).arg(k);
        const FieldReader verse(file, versePlace, requireObject(file, versePlace, verses.at(k - 1)));
        const int verseId = verse.wholeNumber(QStringLiteral("id"));
        if (verseId != k)
            verse.fail(QStringLiteral("has id %1 where %2 belongs").arg(verseId).arg(k));
        sura.verses.append(verse.text(QStringLiteral("translation")));
    }
    return sura;
}

} // namespace

// Running sum of verse counts in sura order: suras of 7, 286 and 200 verses give 1, 8, 294.
QList<int> Translation::firstVerses() const
{
    QList<int> first;
    int next = 1;
    for (const Sura &sura : suras) {
        first.append(next);
        next += static_cast<int>(sura.verses.size());
    }
    return first;
}

// cleanPath drops a trailing slash, so joining "/package.json" or "/dist" never doubles it. The
// checks run in order: the folder exists, the manifest exists, the manifest parses, and the
// version is a non-empty string. A version that is a number also comes back empty from toString
// and is refused.
QuranPackage::QuranPackage(const QString &folder) : m_folder(QDir::cleanPath(folder))
{
    if (!QFileInfo(m_folder).isDir())
        throw PackError(m_folder, QStringLiteral("no such package folder"));
    const QString manifest = manifestFile();
    if (!QFileInfo::exists(manifest))
        throw PackError(manifest, QStringLiteral("missing; this is not a quran-json package folder"));
    const QJsonDocument document = readJson(manifest);
    m_version = document.object().value(QStringLiteral("version")).toString();
    if (m_version.isEmpty())
        throw PackError(manifest, QStringLiteral("names no package version"));
}

QString QuranPackage::manifestFile() const
{
    return m_folder + QStringLiteral("/package.json");
}

// Only builds the path; whether the file exists is checked by translation() through languages().
QString QuranPackage::translationFile(const QString &language) const
{
    return m_folder + QStringLiteral("/dist/quran_%1.json").arg(language);
}

// mid(6, size - 11) strips the six characters of "quran_" and the five of ".json", so
// "quran_tr.json" gives "tr". Names whose middle isn't a code, such as "quran_pt-br.json" or
// "quran_.json", are dropped.
QStringList QuranPackage::languages() const
{
    QStringList codes;
    const QDir dist(m_folder + QStringLiteral("/dist"));
    for (const QString &name : dist.entryList({QStringLiteral("quran_*.json")}, QDir::Files)) {
        const QString code = name.mid(6, name.size() - 11);
        if (isLanguageCode(code))
            codes.append(code);
    }
    codes.sort();
    return codes;
}

Translation QuranPackage::translation(const QString &language) const
{
    const QStringList known = languages();
    // The folder is listed first so that a refusal can name every code the package has. A
    // well-formed but absent code points at the file it would be; a malformed one points at dist,
    // so it is never put into a path.
    if (!isLanguageCode(language) || !known.contains(language)) {
        const QString where = isLanguageCode(language) ? translationFile(language)
                                                       : m_folder + QStringLiteral("/dist");
        throw PackError(where, QStringLiteral("unknown language \"%1\"; the package has: %2")
                                   .arg(language, known.join(QStringLiteral(", "))));
    }

    Translation translation;
    translation.language = language;
    translation.file = translationFile(language);
    const QJsonDocument document = readJson(translation.file);
    if (!document.isArray())
        throw PackError(translation.file, QStringLiteral("holds no list of suras"));
    const QJsonArray suras = document.array();
    // The sura count must match exactly before any sura is read, since readSura numbers them by
    // position.
    if (suras.size() != DataPack::Suras)
        throw PackError(translation.file, QStringLiteral("holds %1 suras where %2 belong")
                                              .arg(suras.size())
                                              .arg(DataPack::Suras));

    int verseTotal = 0;
    for (int number = 1; number <= suras.size(); ++number) {
        translation.suras.append(readSura(translation.file, number, suras.at(number - 1)));
        verseTotal += static_cast<int>(translation.suras.last().verses.size());
    }
    // Per-sura totals may each agree with their own total_verses yet still add up wrongly, so the
    // grand total is checked against DataPack::Verses as well.
    if (verseTotal != DataPack::Verses)
        throw PackError(translation.file, QStringLiteral("holds %1 verses in all where %2 belong")
                                              .arg(verseTotal)
                                              .arg(DataPack::Verses));
    return translation;
}

// Compares sura by sura in reference's order and stops at the first mismatch, for example "sura 2
// has 285 verses where quran_tr.json has 286". other must hold at least as many suras as
// reference; translations from translation() both hold DataPack::Suras.
void requireSameVerseCounts(const Translation &reference, const Translation &other)
{
    for (int i = 0; i < reference.suras.size(); ++i) {
        const qsizetype expected = reference.suras[i].verses.size();
        const qsizetype found = other.suras[i].verses.size();
        if (expected != found)
            throw PackError(other.file, QStringLiteral("sura %1 has %2 verses where %3 has %4")
                                            .arg(i + 1)
                                            .arg(found)
                                            .arg(QFileInfo(reference.file).fileName())
                                            .arg(expected));
    }
}
