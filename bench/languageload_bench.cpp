// One language application against the data pack (erase the four text
// tables, LoadVerses, LoadSuras), beside `mdb-export divette.mdb divet` on the
// same file, each run several times; prints both medians and their ratio.
//
//   bench_languageload [path/to/divette.mdb] [runs]

#include "bench/mdbexporttime.h"
#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "textdata/databaseloader.h"
#include "textdata/textstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the samples by value, so sorting leaves the caller's vector unchanged. An even count
// averages the two middle values: 4, 1, 3, 2 sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5. runs is
// at least 1, so the vector is never empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Times erase, load and replace together, converted from nanoseconds to milliseconds. Because the
// store is erased first, each load starts from an empty store, as a real language switch does.
double applyLanguageMs(Language language)
{
    QElapsedTimer timer;
    timer.start();
    TextStore::erase();
    TextStore::replace(DatabaseLoader().load(language)); // as the language switch does
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QFileInfo database(args.size() > 1 ? args[1] : QStringLiteral(DIVET_PROGRAM_FOLDER "/divette.mdb"));
    const int runs = args.size() > 2 ? args[2].toInt() : 15;
    // A runs argument that is not a number becomes 0 from toInt and is rejected here, as is a file
    // with any other name.
    if (!database.isFile() || database.fileName() != QLatin1String("divette.mdb") || runs < 1) {
        std::fprintf(stderr, "usage: bench_languageload [path/to/divette.mdb] [runs]\n");
        return 2;
    }
    const QString exporter = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (exporter.isEmpty()) {
        std::fprintf(stderr, "mdb-export is not installed\n");
        return 2;
    }
    // Points the program folder at the given database's folder before any load.
    ProgramFolder::redirect(database.absolutePath());

    std::vector<double> loads;
    std::vector<double> exports;
    try {
        // Its time is thrown away. Run 0 then loads Turkish and odd runs load English, so the two
        // languages alternate.
        applyLanguageMs(Language::Turkish); // warm the page cache
        for (int run = 0; run < runs; ++run) {
            loads.push_back(applyLanguageMs(run % 2 ? Language::English : Language::Turkish));
            exports.push_back(exportMs(exporter, database.absoluteFilePath()));
            // A failed export gives -1 and ends the bench at once, so no negative sample reaches
            // the median.
            if (exports.back() < 0) {
                std::fprintf(stderr, "mdb-export failed\n");
                return 1;
            }
        }
    } catch (const FatalError &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }

    const double load = median(loads);
    const double exported = median(exports);
    std::printf("database: %s (%lld bytes), %d runs\n", qPrintable(database.absoluteFilePath()),
                qlonglong(database.size()), runs);
    std::printf("language application (erase, LoadVerses, LoadSuras): median %.2f ms\n", load);
    std::printf("mdb-export divette.mdb divet > /dev/null:            median %.2f ms\n", exported);
    // A ratio below 1 means the language application took less time than the export.
    std::printf("ratio application / export: %.3f\n", load / exported);
    return 0;
}
