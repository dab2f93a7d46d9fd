// One language application as the language menu runs it, on the real
// windows: captions, reader emptied, sura list cleared, the four text tables
// erased, verses and suras loaded, the sura list refilled with 114 names and
// the setting stored. Beside it `mdb-export divette.mdb divet` on the same
// file; each run several times, alternating Turkish and English.
//
//   bench_languageswitch [runs]
//
// Lies in a program folder of its own: divette.mdb, sureler.dat and divet.dat
// beside it (compare.sh makes one).

#include "bench/mdbexporttime.h"
#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windows/divetapplication.h"
#include "windows/fatalerrorpath.h"
#include "windows/form1.h"
#include "windows/languageswitch.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double applyMs(void (*apply)())
{
    QElapsedTimer timer;
    timer.start();
    apply();
    const double ms = timer.nsecsElapsed() / 1e6;
    QApplication::processEvents(); // the refilled list paints before the next run
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DivetApplication app(argc, argv);
    FatalErrorPath::setReporter([](const FatalError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(FatalErrorPath::messageText(error)));
    });
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const QString exporter = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (runs < 1 || exporter.isEmpty()) {
        std::fprintf(stderr, "usage: bench_languageswitch [runs]  (needs mdb-export)\n");
        return 2;
    }
    if (!DivetApplication::startUp())
        return 1;
    QApplication::processEvents();

    const QString database = ProgramFolder::file(QStringLiteral("divette.mdb"));
    std::vector<double> switches;
    std::vector<double> exports;
    try {
        for (int run = 0; run < runs; ++run) {
            switches.push_back(applyMs(run % 2 ? ApplyTurkish : ApplyEnglish));
            if (forms().Form1->List1->count() != 114) {
                std::fprintf(stderr, "the sura list was not refilled\n");
                return 1;
            }
            exports.push_back(exportMs(exporter, database));
            if (exports.back() < 0) {
                std::fprintf(stderr, "mdb-export failed\n");
                return 1;
            }
        }
        ApplyTurkish(); // leave the setting as it was found
    } catch (const FatalError &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }

    const double applied = median(switches);
    const double exported = median(exports);
    std::printf("database: %s, %d runs\n", qPrintable(database), runs);
    std::printf("language application (sura list refilled): median %.2f ms\n", applied);
    std::printf("mdb-export divette.mdb divet > /dev/null: median %.2f ms\n", exported);
    std::printf("ratio application / export: %.3f\n", applied / exported);
    forms().discardAll();
    return 0;
}
