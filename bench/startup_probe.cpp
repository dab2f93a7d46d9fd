// The program's start-up as the user gets it: the same steps as divet's own
// main, ending through the program's own end once the sura list and the
// reader have both painted their first frame. Prints the time and the
// resident memory at that point. compare.sh times whole runs of it,
// wine_startup.sh the time until that point. A fatal error is printed rather
// than shown, so that a broken set-up ends the run instead of waiting for a
// click on the offscreen message box.
//
// Lies in a program folder of its own: divette.mdb, sureler.dat and divet.dat
// beside it.
//
// With --windows-only it starts from the folder "windowsonly" beside it,
// whose divet.dat names no language: the same windows with their controls,
// menu and picture, and no data loaded. Set against the full start-up, that
// shows what the data costs.
//
// With --names-drawn it starts the same way, then fills the sura list with
// the 114 Turkish names, as the list shows them once the texts are loaded,
// before the first frame: what drawing the names costs without loading
// them. Set against the full start-up, that shows what loading the data
// costs beyond drawing it.

#include "bench/firstframe.h"
#include "bench/startupreport.h"
#include "platform/oneheap.h"
#include "platform/programfolder.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windows/divetapplication.h"
#include "windows/fatalerrorpath.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/programend.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

// The names the sura list shows, trimmed, under Turkish.
QStringList turkishSuraNames()
{
    static const char16_t *const names[] = {
    u"Fâtiha", u"Bakara", u"Âl-i İmrân", u"Nisâ", u"Mâide", u"En'âm", u"A'râf", u"Enfâl", u"Tevbe",
    u"Yûnus", u"Hûd", u"Yûsuf", u"Ra'd", u"İbrâhîm", u"Hicr", u"Nahl", u"İsrâ", u"Kehf", u"Meryem",
    u"Tâhâ", u"Enbiyâ", u"Hac", u"Mü'minûn", u"Nûr", u"Furkân", u"Şuarâ", u"Neml", u"Kasas",
    u"Ankebût", u"Rûm", u"Lokmân", u"Secde", u"Ahzâb", u"Sebe'", u"Fâtır", u"Yâsîn", u"Sâffât",
    u"Sâd", u"Zümer", u"Mü'min", u"Fussilet", u"Şûrâ", u"Zuhruf", u"Duhân", u"Câsiye", u"Ahkâf",
    u"Muhammed", u"Fetih", u"Hucurât", u"Kâf", u"Zâriyât", u"Tûr", u"Necm", u"Kamer", u"Rahmân",
    u"Vâkıa", u"Hadîd", u"Mücâdele", u"Haşr", u"Mümtehine", u"Saf", u"Cuma", u"Münâfikûn",
    u"Tegâbün", u"Talâk", u"Tahrîm", u"Mülk", u"Kalem", u"Hâkka", u"Meâric", u"Nûh", u"Cin",
    u"Müzzemmil", u"Müddessir", u"Kıyâmet", u"İnsân", u"Mürselât", u"Nebe", u"Naziât", u"Abese",
    u"Tekvîr", u"İnfitâr", u"Mutaffifîn", u"İnşikâk", u"Burûc", u"Târık", u"A'lâ", u"Gâşiye",
    u"Fecr", u"Beled", u"Şems", u"Leyl", u"Duhâ", u"İnşirâh", u"Tîn", u"Alak", u"Kadir", u"Beyyine",
    u"Zilzâl", u"Âdiyât", u"Kâria", u"Tekâsür", u"Asr", u"Hümeze", u"Fîl", u"Kureyş", u"Maûn",
    u"Kevser", u"Kâfirûn", u"Nasr", u"Tebbet", u"İhlâs", u"Felak", u"Nâs",
    };
    QStringList list;
    for (const char16_t *name : names)
        list.append(QString::fromUtf16(name));
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    OneHeap::shareWithThreadsToCome();
    DivetApplication app(argc, argv);
    const bool namesDrawn = app.arguments().contains(QStringLiteral("--names-drawn"));
    const bool windowsOnly = namesDrawn || app.arguments().contains(QStringLiteral("--windows-only"));
    if (windowsOnly)
        ProgramFolder::redirect(QDir(ProgramFolder::path()).filePath(QStringLiteral("windowsonly")));
    const QStringList names = namesDrawn ? turkishSuraNames() : QStringList();
    const int suraRows = windowsOnly && !namesDrawn ? 0 : 114;
    FatalErrorPath::setReporter([](const FatalError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(FatalErrorPath::messageText(error)));
    });
    const FirstFrame mainWindowsShown(
        [] {
            if (!forms().Form1.isLoaded() || !forms().Form2.isLoaded())
                return QList<QWidget *>();
            return QList<QWidget *>{&forms().Form1.get(), &forms().Form2.get()};
        },
        [suraRows] {
            if (forms().Form1->List1->count() != suraRows) {
                std::fprintf(stderr, "the sura list has not %d rows: what does divet.dat say?\n", suraRows);
                ProgramEnd::end(1);
                return;
            }
            reportFirstFrame();
            ProgramEnd::end(0);
        });

    if (!DivetApplication::startUp())
        return ProgramEnd::exitStatus().value_or(1);
    // Shown, not yet painted.
    forms().Form1->List1->addItems(names);
    return app.exec();
}
