// Writing the data pack's shape, 6,236 rows of a few hundred characters in
// each language, must take well under a second.
// Run: <build>/bench/bench_jetwriter

#include "tools/pack/divettablelayout.h"

#include <QTemporaryDir>
#include <QTest>

class JetWriterBench : public QObject {
    Q_OBJECT

private slots:
    void writeVerseTable();
};

void JetWriterBench::writeVerseTable()
{
    jet::write::Table table = DivetTableLayout::emptyTable();
    std::string turkish;
    std::string english;
    while (turkish.size() < 400)
        turkish += "Rahmân ve Rahîm olan Allah'ın adıyla şğüçöı. ";
    while (english.size() < 400)
        english += "In the name of God, the Gracious, the Merciful. ";
    for (int verse = 1; verse <= 6236; ++verse)
        table.rows.push_back({std::string("Fâtiha"), std::string("The Opening"), std::int64_t(7), std::int64_t(verse),
                              turkish + std::to_string(verse), english + std::to_string(verse)});

    QTemporaryDir dir;
    const std::string path = dir.filePath("divette.mdb").toStdString();
    QBENCHMARK {
        jet::write::writeDatabase(path, {table}, {"brisk", 45000.0});
    }
}

QTEST_GUILESS_MAIN(JetWriterBench)
#include "jetwriter_bench.moc"
