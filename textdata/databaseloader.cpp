#include "textdata/databaseloader.h"

#include "divetconfig.h"
#include "database/databasetable.h"
#include "platform/programfolder.h"
#include "textdata/databasefile.h"
#include "textdata/datapack.h"
#include "textdata/fieldconversion.h"
#include "textdata/textstore.h"

// Both loaders read table "divet" of the database front to back, one row
// per repetition, each cell by its column name. The file is held for
// exclusive use from the open to the close. Every value is read and
// converted before the slot it goes to is indexed.

namespace {

QString columnName(DivetTable::Column column)
{
    return QLatin1StringView(DivetTable::ColumnNames[column]);
}

// The database opened for one load: the locked file and the recordset over
// table "divet", closed in reverse order.
class OpenTable {
public:
    OpenTable(const QString &path, LargeBuffer &memory)
        : m_file(path, memory),
          m_recordset(m_file.contents(), m_file.path(), QString::fromUtf8(divet::config::databasePassword),
                      QLatin1StringView(DivetTable::Name))
    {
        m_recordset.rewindToFirstRow();
    }

    DatabaseTable &rows() { return m_recordset; }
    // A load's texts come from the file: as many characters as it has bytes
    // are room enough for them.
    qsizetype mostCharacters() const { return m_file.contents().size(); }

private:
    DatabaseFile m_file;
    DatabaseTable m_recordset;
};

} // namespace

DatabaseLoader::DatabaseLoader(QString path) : m_path(std::move(path)) {}

QString DatabaseLoader::databasePath() const
{
    return m_path.isEmpty() ? ProgramFolder::file(QLatin1StringView(DataPack::DatabaseFileName)) : m_path;
}

Texts DatabaseLoader::load(Language language)
{
    Texts texts;
    LoadVerses(language, texts);
    LoadSuras(language, texts);
    texts.language = language;
    return texts;
}

void DatabaseLoader::LoadVerses(Language language, Texts &texts)
{
    const QString textColumn = columnName(language == Language::Turkish ? DivetTable::Ayet : DivetTable::Verse);

    LoadRow = 1;
    OpenTable table(databasePath(), m_memory);
    texts.VerseText.reserve(table.mostCharacters());
    for (int repetition = 0; repetition < DataPack::Verses; ++repetition) {
        const QString text = FieldConversion::toText(table.rows().value(textColumn));
        texts.VerseText.set(LoadRow, text);
        ++LoadRow;
        table.rows().moveNext();
    }
    texts.VerseText.squeeze();
}

void DatabaseLoader::LoadSuras(Language language, Texts &texts)
{
    const QString nameColumn = columnName(language == Language::Turkish ? DivetTable::Sure : DivetTable::Sura);
    const QString countColumn = columnName(DivetTable::Length);
    const QString firstVerseColumn = columnName(DivetTable::Location);

    LoadRow = 1;
    OpenTable table(databasePath(), m_memory);
    for (int repetition = 0; repetition < DataPack::Suras; ++repetition) {
        QString name = FieldConversion::toText(table.rows().value(nameColumn));
        texts.SuraName(LoadRow) = std::move(name);
        const Int16 count = FieldConversion::toInt16(table.rows().value(countColumn));
        texts.SuraCount(LoadRow) = count;
        const Int16 firstVerse = FieldConversion::toInt16(table.rows().value(firstVerseColumn));
        texts.SuraFirst(LoadRow - Int16(1)) = firstVerse;
        ++LoadRow;
        table.rows().moveNext();
    }
}
