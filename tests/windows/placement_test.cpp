// Where start-up puts the sura list and the reader, on the virtual screens of
// screens/*.json. Where the two fit, the reader stands centred and the sura
// list 3800 twips left of it at the same top. Where they don't, they stand
// side by side inside the screen, neither covering the other, the reader
// made smaller by what the screen lacks.

#include "tests/common/fixturedatabase.h"
#include "tests/common/screenplacement.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/windowlook.h"

#include <QHash>
#include <QScreen>
#include <QTextEdit>

namespace {

enum class Expected {
    AsDefined,          // the reader centred, the sura list 3800 twips left of it
    SideBySide,         // the list would lie partly off the screen's left edge
    ReaderMadeSmaller,  // and the reader is too large beside it
};

struct ScreenRow {
    QSize logicalSize; // what the screen's size and scaling come to
    Expected placement;
};

// By the screen's name in its description.
const QHash<QString, ScreenRow> &screenRows()
{
    static const QHash<QString, ScreenRow> rows{
        {QStringLiteral("large"), {QSize(1280, 1024), Expected::AsDefined}},
        {QStringLiteral("wide150"), {QSize(1280, 720), Expected::AsDefined}}, // 1920 x 1080 at 150 %
        {QStringLiteral("netbook"), {QSize(1024, 600), Expected::SideBySide}},
        // 1366 x 768 at 150 %: the reader as tall as the screen, give or take
        // the pixel its menu bar's font makes
        {QStringLiteral("laptop150"), {QSize(911, 512), Expected::SideBySide}},
        {QStringLiteral("netbook125"), {QSize(819, 480), Expected::ReaderMadeSmaller}}, // 1024 x 600 at 125 %
    };
    return rows;
}

QRect screenArea()
{
    return reader().screen()->availableGeometry();
}

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramState> state;
    ScreenRow row;

private slots:
    void init()
    {
        state = std::make_unique<ProgramState>();
        FixtureDatabase::writeConsistent(state->folder().path());
        state->writeSetting(QStringLiteral("Divet"));
        QVERIFY(state->startUp());
        const QString screen = reader().screen()->name();
        QVERIFY2(screenRows().contains(screen), "run on one of the screens of tests/windows/screens");
        row = screenRows().value(screen);
        QCOMPARE(reader().screen()->geometry().size(), row.logicalSize);
    }
    void cleanup() { state.reset(); }

    void bothWindowsStandInsideTheScreenSideBySide()
    {
        const QRect list = suraList().frameGeometry();
        const QRect readerFrame = reader().frameGeometry();
        QVERIFY(screenArea().contains(list));
        QVERIFY(screenArea().contains(readerFrame));
        QVERIFY2(list.right() < readerFrame.left(), "the reader covers the sura list");
        QCOMPARE(list.top(), readerFrame.top());
    }

    // In its place, with the margins it has in a reader of the defined
    // size: a reader made smaller takes what it loses from the verse box.
    void theVerseBoxKeepsItsPlaceAndMargins()
    {
        const QRect defined = WindowLook::twipsRect(120, 120, 8415, 6795);
        const QSize margins = Form2::clientAreaSize() - defined.size();
        const QRect box = reader().RichTextBox1->geometry();
        QCOMPARE(box.topLeft(), defined.topLeft());
        QCOMPARE(reader().centralWidget()->size() - box.size(), margins);
    }

    void thePlacementFollowsTheScreen()
    {
        const int leftOfReader = reader().x() - WindowLook::twips(3800);
        const QSize clientArea = reader().centralWidget()->size();
        if (row.placement == Expected::AsDefined) {
            QVERIFY(isCentredOnScreen(reader()));
            QCOMPARE(suraList().x(), leftOfReader);
            QCOMPARE(clientArea, Form2::clientAreaSize());
            return;
        }
        QVERIFY2(!isCentredOnScreen(reader()), "the reader is moved right of the centre");
        QCOMPARE(suraList().frameGeometry().left(), screenArea().left());
        QCOMPARE(suraList().x(), leftOfReader);

        // The reader loses what the screen lacks beside the sura list, and
        // no more, to the pixel that scaling rounds to.
        const QSize lost = Form2::clientAreaSize() - clientArea;
        const QSize definedFrame = reader().frameGeometry().size() + lost;
        const QSize room(screenArea().right() + 1 - reader().x(), screenArea().height());
        const QSize lacking = (definedFrame - room).expandedTo(QSize(0, 0));
        QVERIFY2(qAbs(lost.width() - lacking.width()) <= 1 && qAbs(lost.height() - lacking.height()) <= 1,
                 qPrintable(QStringLiteral("lost %1 x %2, lacking %3 x %4")
                                .arg(lost.width()).arg(lost.height()).arg(lacking.width()).arg(lacking.height())));
        if (row.placement == Expected::ReaderMadeSmaller)
            QVERIFY(lost.width() > 1 && lost.height() > 1);
    }
};

DIVET_GUI_TEST_MAIN(PlacementTest)
#include "placement_test.moc"
