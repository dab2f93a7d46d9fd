// Times a search whose term hits all 6,236 verses, from the call to a shown
// results window, against the fastest plain fill of a list with the same
// lines: a QStringListModel set whole in a QListView whose rows all have the
// same height, as the results list's rows do. Two cases: a search again
// while the results window is open, against a fill of a list already shown;
// and the first search, which also creates and shows the results window,
// against a new window holding only such a list, created, filled and shown.
#include "search/form4.h"
#include "search/form5.h"
#include "search/versesearch.h"
#include "textdata/textstore.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStringListModel>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 15;

void fillStore()
{
    TextStore &store = TextStore::shared();
    int first = 1;
    for (int s = 1; s <= 114; ++s) {
        const int count = s < 114 ? 55 : 21;
        store.SuraName(s) = QStringLiteral("Sure %1 ").arg(s);
        store.SuraCount(s) = count;
        store.SuraFirst(s - 1) = first;
        first += count;
    }
    for (int i = 1; i <= 6236; ++i)
        store.VerseText(i) = QStringLiteral(
            "%1. Rahmân ve Rahîm olan Allah'ın adıyla. Hamd, âlemlerin Rabbi, "
            "din gününün sahibi Allah'a mahsustur. Ey İnsanlar! Yalnız sana kulluk "
            "eder ve yalnız senden yardım dileriz.").arg(i);
    store.TitleWord = TitleWords::Turkish;
    store.SearchTerm = QStringLiteral("ALLAH");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// MsgFind from the dialog: list filled, results window shown and painted.
// `windowOpen`: the results window of an earlier search is still shown.
double searchToShownWindow(bool windowOpen)
{
    forms().discardAll();
    Form5 &dialog = forms().Form5.get();
    if (windowOpen)
        dialog.MsgFind();
    dialog.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    dialog.MsgFind();
    QApplication::processEvents();
    const double ms = elapsedMs(timer);

    if (forms().Form4->List1->count() != 6236 || !forms().Form4->isVisible())
        std::fprintf(stderr, "search did not list every verse\n");
    return ms;
}

// The scan alone: every verse folded and tested, hits stored, nothing listed.
double scanOnly()
{
    QElapsedTimer timer;
    timer.start();
    VerseSearch::run(TextStore::shared(), [](int) {});
    return elapsedMs(timer);
}

// The same lines set at once into a plain list view of the results list's
// size. `shown`: the view is shown before the clock starts; otherwise the
// clock also covers creating and showing it, as a window of its own.
double plainListFill(const QStringList &lines, bool shown)
{
    QElapsedTimer timer;
    if (!shown)
        timer.start();
    QStringListModel model;
    QListView list;
    list.setUniformItemSizes(true);
    list.setModel(&model);
    list.resize(457, 238);
    if (shown) {
        list.show();
        QApplication::processEvents();
        timer.start();
    }
    model.setStringList(lines);
    list.show();
    QApplication::processEvents();
    return elapsedMs(timer);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fillStore();

    QStringList lines;
    TextStore &store = TextStore::shared();
    VerseSearch::run(store, [&](int verse) { lines.append(VerseSearch::resultLine(store, verse)); });

    std::vector<double> again, plain, first, plainWindow, scan;
    for (int run = 0; run < Runs; ++run) {
        again.push_back(searchToShownWindow(true));
        plain.push_back(plainListFill(lines, true));
        first.push_back(searchToShownWindow(false));
        plainWindow.push_back(plainListFill(lines, false));
        scan.push_back(scanOnly());
    }
    std::printf("search, list filled, window shown: median %.1f ms over %d runs\n", median(again), Runs);
    std::printf("plain QListView over a QStringListModel, same %lld lines: median %.1f ms\n",
                static_cast<long long>(lines.size()), median(plain));
    std::printf("ratio: %.2f\n", median(again) / median(plain));
    std::printf("first search, results window created: median %.1f ms\n", median(first));
    std::printf("plain list window created, filled and shown: median %.1f ms\n", median(plainWindow));
    std::printf("ratio: %.2f\n", median(first) / median(plainWindow));
    std::printf("of which the scan alone: median %.2f ms\n", median(scan));
    forms().discardAll();
    return 0;
}
