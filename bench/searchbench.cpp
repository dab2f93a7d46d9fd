// Times a search whose term hits all 6,236 verses, from the call until the
// results window is painted and settled, against the fastest plain fill of
// a list with the same lines: a QStringListModel set whole in a QListView
// whose rows all have the same height, as the results list's rows do. Two
// cases: a search again while the results window is open, against a fill of
// a list already shown; and the first search, which also creates and shows
// the results window, against a new window holding only such a list,
// created, filled and shown. Besides the time, the fresh pages each takes.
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
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int Runs = 15;
// Found in every verse.
const QString SearchTerm = QStringLiteral("ALLAH");

void fillStore()
{
    Texts store;
    int first = 1;
    for (int s = 1; s <= 114; ++s) {
        const int count = s < 114 ? 55 : 21;
        store.SuraName(s) = QStringLiteral("Sure %1 ").arg(s);
        store.SuraCount(s) = count;
        store.SuraFirst(s - 1) = first;
        first += count;
    }
    for (int i = 1; i <= 6236; ++i)
        store.VerseText.set(i, QStringLiteral(
            "%1. Rahmân ve Rahîm olan Allah'ın adıyla. Hamd, âlemlerin Rabbi, "
            "din gününün sahibi Allah'a mahsustur. Ey İnsanlar! Yalnız sana kulluk "
            "eder ve yalnız senden yardım dileriz.").arg(i));
    store.language = Language::Turkish;
    TextStore::replace(std::move(store));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Fresh pages the process has been given so far: the first touch of each
// is a minor fault, a cost of its own besides the instructions.
long freshPages()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One case's figures, each a median over the runs.
struct Measures {
    std::vector<double> ms;
    std::vector<double> pages;

    // Times `part`, which a profiler can single out by its name (each
    // measured part is a function of its own, kept whole, never merged with
    // another of the same code):
    //   valgrind --tool=callgrind --toggle-collect='*measured*' searchbench
    template <typename Part>
    void take(Part part)
    {
        const long pagesBefore = freshPages();
        QElapsedTimer timer;
        timer.start();
        part();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        pages.push_back(double(freshPages() - pagesBefore));
    }
};

// Counts the events the application delivers.
class EventCount : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++events;
        return false;
    }
};

// Runs the event loop until a round of it delivers nothing: the paints a
// change asks for, the delayed layout of a list and the paint that asks for
// in turn are all done, and the window is settled as the user sees it. One
// round is not enough: a list filled anew paints, lays itself out on a timer
// and paints again in the next round.
void settle()
{
    EventCount count;
    qApp->installEventFilter(&count);
    for (int round = 0; round < 100; ++round) {
        count.events = 0;
        QApplication::processEvents();
        if (count.events == 0)
            break;
    }
    qApp->removeEventFilter(&count);
}

// MsgFind from the dialog until the results window is painted: searching
// again while the window is open, or the first search, which creates it.
[[gnu::noipa]] void measuredSearchAgain(Form5 &dialog)
{
    dialog.MsgFind();
    settle();
}

[[gnu::noipa]] void measuredFirstSearch(Form5 &dialog)
{
    dialog.MsgFind();
    settle();
}

// `windowOpen`: the results window of an earlier search is still shown.
void searchToShownWindow(bool windowOpen, Measures &measures)
{
    forms().discardAll();
    Form5 &dialog = forms().Form5.get();
    dialog.SearchTerm = SearchTerm;
    if (windowOpen)
        dialog.MsgFind();
    dialog.show();
    settle();

    if (windowOpen)
        measures.take([&] { measuredSearchAgain(dialog); });
    else
        measures.take([&] { measuredFirstSearch(dialog); });

    if (forms().Form4->List1->count() != 6236 || !forms().Form4->isVisible())
        std::fprintf(stderr, "search did not list every verse\n");
}

// The scan alone: every verse folded and tested, hits stored, nothing listed.
[[gnu::noipa]] void measuredScan()
{
    VerseSearch::run(TextStore::texts(), SearchTerm, [](int, int) {});
}

// The baseline: a plain list view of the results list's size.
struct PlainList {
    QStringListModel model;
    QListView view;

    PlainList()
    {
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(457, 238);
    }
};

// The same lines set at once into a plain list already shown.
[[gnu::noipa]] void measuredPlainFill(PlainList &list, const QStringList &lines)
{
    list.model.setStringList(lines);
    settle();
}

// A new window holding only a plain list, created, filled and shown.
[[gnu::noipa]] std::unique_ptr<PlainList> measuredPlainWindow(const QStringList &lines)
{
    auto list = std::make_unique<PlainList>();
    list->model.setStringList(lines);
    list->view.show();
    settle();
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fillStore();

    QStringList lines;
    const Texts &store = TextStore::texts();
    VerseSearch::run(store, SearchTerm, [&](int verse, int hitSura) {
        lines.append(VerseSearch::resultLine(store, verse, hitSura));
    });

    Measures again, plain, first, plainWindow, scan;
    std::vector<std::unique_ptr<PlainList>> plainWindows;
    for (int run = 0; run < Runs; ++run) {
        searchToShownWindow(true, again);
        {
            PlainList shown;
            shown.view.show();
            settle();
            plain.take([&] { measuredPlainFill(shown, lines); });
        }
        searchToShownWindow(false, first);
        // The plain window comes up alone, as the results window did: had the
        // results window stayed, its turning inactive would count here.
        forms().discardAll();
        settle();
        std::unique_ptr<PlainList> window;
        plainWindow.take([&] { window = measuredPlainWindow(lines); });
        // Kept, hidden, to the end, as the search windows are (outside an
        // event loop, the deletion of a discarded window waits until then):
        // each new window, plain or not, takes fresh memory, as the first
        // of its kind in a program does.
        window->view.hide();
        plainWindows.push_back(std::move(window));
        scan.take([] { measuredScan(); });
    }
    const auto report = [](const char *what, const Measures &measures) {
        std::printf("%s: median %.2f ms, %.0f fresh pages\n", what, median(measures.ms), median(measures.pages));
    };
    std::printf("over %d runs:\n", Runs);
    report("search, list filled, window shown", again);
    report(qPrintable(QStringLiteral("plain QListView over a QStringListModel, same %1 lines").arg(lines.size())),
           plain);
    std::printf("ratio: %.3f\n", median(again.ms) / median(plain.ms));
    report("first search, results window created", first);
    report("plain list window created, filled and shown", plainWindow);
    std::printf("ratio: %.3f\n", median(first.ms) / median(plainWindow.ms));
    std::printf("of which the scan alone: median %.2f ms\n", median(scan.ms));
    forms().discardAll();
    return 0;
}
