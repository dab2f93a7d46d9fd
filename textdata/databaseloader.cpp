#include "textdata/databaseloader.h"

#include "divetconfig.h"
#include "database/databasetable.h"
#include "textdata/databasefile.h"
#include "textdata/divettable.h"
#include "textdata/fieldconversion.h"
#include "textdata/programfolder.h"
#include "textdata/textstore.h"

// Both loaders read table "divet" of "divette.mdb" front to back, one row
// per repetition, each cell by its column name. The file is held for
// exclusive use from the open to the close. Every value is read and
// converted before the slot it goes to is indexed.

namespace {

constexpr int VerseRows = 6236;
constexpr int SuraRows = 114;

QString columnName(DivetTable::Column column)
{
    return QLatin1StringView(DivetTable::ColumnNames[column]);
}

// The database opened for one load: the locked file and the recordset over
// table "divet", closed in reverse order.
class OpenTable {
public:
    OpenTable()
        : m_file(ProgramFolder::file(QStringLiteral("divette.mdb"))),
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

void LoadVerses(Language language)
{
    TextStore &store = TextStore::shared();
    const QString textColumn = columnName(language == Language::Turkish ? DivetTable::Ayet : DivetTable::Verse);

    store.LoadRow = 1;
    OpenTable table;
    store.VerseText.reserve(table.mostCharacters());
    for (int repetition = 0; repetition < VerseRows; ++repetition) {
        const QString text = FieldConversion::toText(table.rows().value(textColumn));
        store.VerseText.set(store.LoadRow, text);
        ++store.LoadRow;
        table.rows().moveNext();
    }
}

void LoadSuras(Language language)
{
    TextStore &store = TextStore::shared();
    const QString nameColumn = columnName(language == Language::Turkish ? DivetTable::Sure : DivetTable::Sura);
    const QString countColumn = columnName(DivetTable::Length);
    const QString firstVerseColumn = columnName(DivetTable::Location);

    store.LoadRow = 1;
    OpenTable table;
    for (int repetition = 0; repetition < SuraRows; ++repetition) {
        QString name = FieldConversion::toText(table.rows().value(nameColumn));
        store.SuraName(store.LoadRow) = std::move(name);
        const Int16 count = FieldConversion::toInt16(table.rows().value(countColumn));
        store.SuraCount(store.LoadRow) = count;
        const Int16 firstVerse = FieldConversion::toInt16(table.rows().value(firstVerseColumn));
        store.SuraFirst(store.LoadRow - Int16(1)) = firstVerse;
        ++store.LoadRow;
        table.rows().moveNext();
    }
}
