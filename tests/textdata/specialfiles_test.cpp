// Every data file refused at once when what stands at its path is no regular
// file: opening or reading a FIFO would wait for ever, /dev/zero never ends.
// A reader that waits shows as this test running out of its short time.

#include "errors/fatalerror.h"
#include "settings/languagesetting.h"
#include "tests/common/programfolderscope.h"
#include "tests/common/specialfiles.h"
#include "textdata/databaseloader.h"
#include "textdata/surainfofile.h"
#include "textdata/textstore.h"

#include <QtTest>

Q_DECLARE_METATYPE(SpecialFile)

namespace {

// The error a step ends in; none is an error too.
FatalError outcome(const std::function<void()> &step)
{
    try {
        step();
    } catch (const FatalError &e) {
        return e;
    }
    return {0, QStringLiteral("went through")};
}

} // namespace

class SpecialFilesTest : public QObject {
    Q_OBJECT

private slots:
    void refusedWithoutWaiting_data();
    void refusedWithoutWaiting();
};

void SpecialFilesTest::refusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<SpecialFile>("kind");
    const QList<std::pair<const char *, SpecialFile>> kinds{{"a FIFO", SpecialFile::Fifo},
                                                           {"a link to a FIFO", SpecialFile::LinkToFifo},
                                                           {"a link to /dev/zero", SpecialFile::LinkToZeroDevice}};
    for (const char *file : {"divet.dat", "sureler.dat", "divette.mdb"})
        for (const auto &[name, kind] : kinds)
            QTest::addRow("%s is %s", file, name) << QString::fromLatin1(file) << kind;
}

void SpecialFilesTest::refusedWithoutWaiting()
{
    QFETCH(QString, file);
    QFETCH(SpecialFile, kind);
    ProgramFolderScope folder;
    QVERIFY(makeSpecialFile(folder.file(file), kind));
    const QString path = folder.file(file);

    QList<std::pair<std::function<void()>, int>> steps; // each with the error it must end in
    if (file == QLatin1String("divet.dat"))
        steps = {{[] { LoadLanguage(); }, 75}, {[] { SaveLanguage(Language::Turkish); }, 75}};
    else if (file == QLatin1String("sureler.dat"))
        steps = {{[] { SuraInfoTable().SU(); }, 75}};
    else
        steps = {{[] { DatabaseLoader().load(Language::Turkish); }, 3051}};

    for (const auto &[step, error] : steps) {
        const FatalError e = outcome(step);
        QCOMPARE(e.number(), error);
        QVERIFY2(e.description().contains(path), qPrintable(e.description()));
    }
}

QTEST_GUILESS_MAIN(SpecialFilesTest)
#include "specialfiles_test.moc"
