/*
 * Builds the Turkish texts of sureler.dat. records() puts the introduction first, then one record
 * per sura made of sentences built from the Turkish translation's names, the sura's neighbours and
 * verse range, and the English translation's sura name; encode() turns the list into bytes. Before
 * a sura's record is built, requireRecordSafe checks each name that goes into it, and records()
 * refuses any record longer than SuraInfoRecord::MaxLength. Both translations must list their
 * suras in the same order and number, as index i is read from each.
 */
#include "tools/pack/surainfo.h"

#include "codepage/codepage.h"
#include "tools/pack/packerror.h"

#include <QHash>
#include <algorithm>

namespace {


// Turkish names for the listed codes; any other code falls back to the code in capitals, so "de"
// gives "DE".
QString languageName(const QString &code)
{
    static const QHash<QString, QString> names = {
        {"tr", "Türkçe"},  {"en", "İngilizce"},  {"bn", "Bengalce"}, {"es", "İspanyolca"},
        {"fr", "Fransızca"}, {"id", "Endonezce"}, {"ru", "Rusça"},    {"sv", "İsveççe"},
        {"ur", "Urduca"},  {"zh", "Çince"},
    };
    return names.value(code, code.toUpper());
}

// "tr" and "en" name their translators; any other code gets a generic line, so "fr" gives
// "Fransızca meal: paketteki çeviri".
QString translationSource(const QString &code)
{
    if (code == QLatin1String("tr"))
        return QStringLiteral("Türkçe meal: Diyanet İşleri Başkanlığı");
    if (code == QLatin1String("en"))
        return QStringLiteral("İngilizce meal: Saheeh International");
    return QStringLiteral("%1 meal: paketteki çeviri").arg(languageName(code));
}

// The first character of text that code page 1254 can't hold, if any.
std::optional<QString> firstForeignCharacter(const QString &text)
{
    // The whole text is encoded first, which settles the common case in one call; only on failure
    // is it walked character by character.
    if (CodePage::encode(SuraInfoRecord::CodePage, text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one two-unit character, so a character outside the Basic
        // Multilingual Plane is reported whole rather than as half a pair.
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!CodePage::encode(SuraInfoRecord::CodePage, character))
            return character;
        // Together with the loop's ++i, this moves past the low surrogate of a pair.
        i += length - 1;
    }
    // Reached only if the whole text failed while no single character did; the whole text is then
    // reported.
    return text;
}

// Refuses a value from the package that can't stand inside a record.
void requireRecordSafe(const QString &value, const Translation &source, const Sura &sura)
{
    // The message names the sura by number and by the name of the Sura passed in, which for the
    // English check is the English sura.
    const auto fail = [&](const QString &problem) {
        throw PackError(source.file, QStringLiteral("sura %1 (%2): %3")
                                         .arg(sura.number)
                                         .arg(sura.name, problem));
    };
    if (const auto character = firstForeignCharacter(value)) {
        // toUcs4 gives the real code point even for a surrogate pair. It is printed as at least
        // four uppercase hex digits, so 0x3b1 becomes "03B1".
        const QString codePoint =
            QStringLiteral("%1").arg(character->toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
        fail(QStringLiteral("the character \"%1\" (U+%2) has no place in code page 1254, "
                            "the encoding of sureler.dat")
                 .arg(*character, codePoint));
    }
    // The record terminator written by encode(); a name holding it would cut its record short.
    if (value.contains(QLatin1Char(SuraInfoRecord::End)))
        fail(QStringLiteral("\"<\" would end its record in sureler.dat early"));
    // Only code units below 0x80 are tested, so a non-ASCII character is never narrowed to a byte
    // that isLineBreak might take for a line break.
    if (std::any_of(value.begin(), value.end(),
                    [](QChar c) { return c.unicode() < 0x80 && SuraInfoRecord::isLineBreak(char(c.unicode())); }))
        fail(QStringLiteral("a line break would be lost in sureler.dat"));
}

// index is 0-based. The first and last suras get their own sentence naming their one neighbour;
// every other sura names both neighbours. At least two suras are needed, as index 0 reads
// suras[1].
QString placeSentence(const Translation &turkish, int index)
{
    const int last = static_cast<int>(turkish.suras.size()) - 1;
    if (index == 0)
        return QStringLiteral("Kur'an-ı Kerim bu sureyle başlar; ardından %1 suresi gelir.")
            .arg(turkish.suras[1].name);
    if (index == last)
        return QStringLiteral("Kur'an-ı Kerim bu sureyle sona erer; ondan önce %1 suresi gelir.")
            .arg(turkish.suras[last - 1].name);
    return QStringLiteral("Ondan önce %1, ondan sonra %2 suresi gelir.")
        .arg(turkish.suras[index - 1].name, turkish.suras[index + 1].name);
}

// For firstVerse 8 and count 286 the range reads from 8 to 293; a sura with one verse gets a
// sentence naming only that verse.
QString versesSentence(int firstVerse, int count)
{
    if (count == 1)
        return QStringLiteral("Tek ayeti, Kur'an'ın baştan sayılan %1. ayetidir.").arg(firstVerse);
    return QStringLiteral("Ayetleri, Kur'an'ın baştan sayılan %1. ayetinden %2. ayetine kadar uzanır.")
        .arg(firstVerse)
        .arg(firstVerse + count - 1);
}

// The sentences are joined with single spaces. The English name clause is left out when that name
// is empty, and the curly quotes around the names are written as Unicode escapes.
QString suraRecord(const Translation &turkish, const Sura &english, int index, int firstVerse)
{
    const Sura &sura = turkish.suras[index];
    const int count = static_cast<int>(sura.verses.size());
    QStringList sentences;
    sentences << QStringLiteral("%1 suresi %2 inmiştir ve %3 ayettir.")
                     .arg(sura.name,
                          sura.medinan ? QStringLiteral("Medine'de") : QStringLiteral("Mekke'de"))
                     .arg(count);
    sentences << QStringLiteral("Mushaf sıralamasında %1. suredir.").arg(sura.number);
    sentences << placeSentence(turkish, index);
    QString names = QStringLiteral("Arapça adı Latin harfleriyle \u201C%1\u201D diye yazılır")
                        .arg(sura.transliteration);
    if (!english.name.isEmpty())
        names += QStringLiteral("; İngilizce meallerde \u201C%1\u201D adıyla anılır").arg(english.name);
    sentences << names + QLatin1Char('.');
    sentences << versesSentence(firstVerse, count);
    return sentences.join(QLatin1Char(' '));
}

} // namespace

// Four sentences in a fixed order: which translations are shown, the keys F1 to F4, the size of
// the text, and the sources with the package version. Language codes pass through languageName, so
// unknown codes appear in capitals.
QString SuraInfo::introduction(const Sources &sources)
{
    const QString first = languageName(sources.firstLanguage);
    const QString second = languageName(sources.secondLanguage);
    return QStringList{
        QStringLiteral("Divet, Kur'an-ı Kerim'i %1 ve %2 mealleriyle ayet ayet okumanızı sağlar.")
            .arg(first, second),
        QStringLiteral("Sure listesinden bir sure seçin: F2 sonraki, F1 önceki ayeti gösterir; "
                       "F3 seçili sure hakkındaki bu bilgi penceresini açar, F4 ile bütün "
                       "ayetlerde arama yapılır."),
        QStringLiteral("Kur'an-ı Kerim 114 sure ve 6236 ayetten oluşur; burada her surenin "
                       "nerede indiği, kaç ayet olduğu ve Kur'an içindeki yeri anlatılır."),
        QStringLiteral("%1; %2. Metinler quran-json paketinin %3 sürümünden "
                       "alınmıştır (The Noble Qur'an Encyclopedia, quranenc.com; "
                       "harf çevirisi Tanzil.net).")
            .arg(translationSource(sources.firstLanguage),
                 translationSource(sources.secondLanguage), sources.packageVersion),
    }
        .join(QLatin1Char(' '));
}

QStringList SuraInfo::records(const Sources &sources, const Translation &turkish,
                              const Translation &english)
{
    // Record 1 is the introduction, so sura i (0-based) lands at record i + 2.
    QStringList records{introduction(sources)};
    const QList<int> firstVerses = turkish.firstVerses();
    for (int i = 0; i < turkish.suras.size(); ++i) {
        const Sura &sura = turkish.suras[i];
        // Each name is checked before the record is built, so an error names the field's own
        // translation file rather than failing later in encode().
        requireRecordSafe(sura.name, turkish, sura);
        requireRecordSafe(sura.transliteration, turkish, sura);
        requireRecordSafe(english.suras[i].name, english, english.suras[i]);

        const QString record = suraRecord(turkish, english.suras[i], i, firstVerses[i]);
        // The limit is measured in QString characters of the finished record.
        if (record.size() > SuraInfoRecord::MaxLength)
            throw PackError(turkish.file,
                            QStringLiteral("sura %1 (%2): its text in sureler.dat would have "
                                           "%3 characters, more than %4")
                                .arg(sura.number)
                                .arg(sura.name)
                                .arg(record.size())
                                .arg(SuraInfoRecord::MaxLength));
        records.append(record);
    }
    return records;
}

// Each record is followed by End and then LineBreak. A record that fails to encode is reported by
// its 1-based number, so a failing introduction is record 1.
QByteArray SuraInfo::encode(const QStringList &records, const QString &file)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const std::optional<QByteArray> record = CodePage::encode(SuraInfoRecord::CodePage, records[i]);
        if (!record)
            throw PackError(file, QStringLiteral("record %1 does not fit code page 1254").arg(i + 1));
        bytes += *record;
        bytes += SuraInfoRecord::End;
        bytes += SuraInfoRecord::LineBreak;
    }
    return bytes;
}
