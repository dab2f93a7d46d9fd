/*
 * Reads a changed file with divet-export and with the loader in both languages, and turns each
 * reading into an error number plus a SHA-1 digest, so that readings compare with ==. `reading`
 * runs a callable that feeds the hash and catches a FatalError, keeping its number and, for an
 * unrecognized format, the rule its details name. The digest covers whatever was added before a
 * throw. `readTable` reads export first, then Turkish, then English.
 */
#include "tools/sweep/reading.h"

#include "errors/fatalerror.h"
#include "textdata/databaseloader.h"
#include "textdata/datapack.h"
#include "tools/export/tableexport.h"

#include <QCryptographicHash>
#include <cstring>

namespace sweep {
namespace {

// The length prefix keeps "ab"+"c" apart from "a"+"bc". The text goes in as UTF-16 units, two
// bytes each, in the machine's byte order.
void addText(QCryptographicHash &hash, const QString &text)
{
    const auto size = qint64(text.size());
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(&size), sizeof(size)));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
}

void addNumber(QCryptographicHash &hash, int number)
{
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(&number), sizeof(number)));
}

// The hash result is taken after the catch, so a failed reading still digests how far it got.
// Exceptions other than FatalError pass through.
template <typename Read>
Reading reading(Read &&read)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    Reading result;
    try {
        read(hash);
    } catch (const FatalError &error) {
        result.error = error.number();
        if (error.number() == DatabaseError::UnrecognizedFormat)
            result.rule = ruleOfDetails(error.details());
    }
    result.digest = hash.result();
    return result;
}

// The loader's load of one language, as the program makes it: every slot
// it filled, and how far it came.
Reading loaded(const QString &path, Language language)
{
    return reading([&](QCryptographicHash &hash) {
        DatabaseLoader loader(path);
        Texts texts;
        // This hashes the load row first, then every verse, then each sura's name, count and
        // first. SuraFirst is indexed from 0, the others from 1.
        const auto add = [&] {
            addNumber(hash, loader.loadRow());
            for (int verse = 1; verse <= DataPack::Verses; ++verse)
                addText(hash, texts.VerseText(verse));
            for (int sura = 1; sura <= DataPack::Suras; ++sura) {
                addText(hash, texts.SuraName(sura));
                addNumber(hash, texts.SuraCount(sura));
                addNumber(hash, texts.SuraFirst(sura - 1));
            }
        };
        // On failure the slots are hashed first and the error rethrown, so `reading` records both
        // the error and the partial load.
        try {
            loader.LoadVerses(language, texts);
            loader.LoadSuras(language, texts);
        } catch (const FatalError &) {
            add();
            throw;
        }
        add();
    });
}

} // namespace

bool TableReadings::refused() const
{
    // Refused needs all three readers to end with Unrecognized format. Failed, below, needs all
    // three to end with any error.
    constexpr int Unrecognized = DatabaseError::UnrecognizedFormat;
    return exported.error == Unrecognized && turkish.error == Unrecognized && english.error == Unrecognized;
}

bool TableReadings::failed() const
{
    return exported.error != 0 && turkish.error != 0 && english.error != 0;
}

TableReadings readTable(const QByteArray &file, const QString &path, const QString &password, const QString &table)
{
    TableReadings readings;
    readings.exported = reading([&](QCryptographicHash &hash) {
        exportTable(file, path, password, table, [&](const QByteArray &line) { hash.addData(line); });
    });
    readings.turkish = loaded(path, Language::Turkish);
    readings.english = loaded(path, Language::English);
    return readings;
}

std::optional<jet::read::Rule> ruleOfDetails(const QString &details)
{
    std::optional<jet::read::Rule> found;
    // The longest matching sentence wins, so when one rule's sentence begins another's, the longer
    // one is chosen. The strict > keeps the first of two equal lengths.
    qsizetype longest = 0;
    for (const jet::read::RuleStatement &statement : jet::read::rules()) {
        const auto sentence = QLatin1StringView(statement.sentence);
        if (sentence.size() > longest && details.startsWith(sentence)) {
            found = statement.rule;
            longest = sentence.size();
        }
    }
    return found;
}

} // namespace sweep
