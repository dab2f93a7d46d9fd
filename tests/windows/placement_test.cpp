// Where start-up puts the sura list: 3800 twips left of the reader at the
// same top where that lies on the screen, and inside the screen where it
// does not. Runs on one of two virtual screens (screens/*.json): 1280 x 1024,
// where the two windows fit side by side, and a netbook's 1024 x 600, where
// the reader, centred, leaves too little room on its left.

#include "tests/common/fixturedatabase.h"
#include "tests/common/screenplacement.h"
#include "tests/windows/guitestmain.h"
#include "tests/windows/programstate.h"

#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/windowlook.h"

#include <QScreen>

class PlacementTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramState> state;

    static QRect screenArea() { return reader().screen()->availableGeometry(); }

private slots:
    void init()
    {
        state = std::make_unique<ProgramState>();
        FixtureDatabase::writeConsistent(state->folder().path());
        state->writeSetting(QStringLiteral("Divet"));
        QVERIFY(state->startUp());
    }
    void cleanup() { state.reset(); }

    void theReaderIsCentredAndTheSuraListLiesBesideItInsideTheScreen()
    {
        QVERIFY(isCentredOnScreen(reader()));
        QVERIFY(screenArea().contains(suraList().frameGeometry()));
        QCOMPARE(suraList().y(), reader().y());
    }

    void theSuraListIsMovedOnlyWhereItWouldNotFit()
    {
        const int leftOfReader = reader().x() - WindowLook::twips(3800);
        const QSize screen = reader().screen()->geometry().size();
        if (screen == QSize(1280, 1024)) {
            QVERIFY(leftOfReader >= 0);
            QCOMPARE(suraList().x(), leftOfReader);
        } else if (screen == QSize(1024, 600)) {
            QVERIFY2(leftOfReader < 0, "the netbook's screen leaves room left of the reader");
            QCOMPARE(suraList().frameGeometry().left(), 0);
        } else {
            QFAIL("run on one of the screens of tests/windows/screens");
        }
    }
};

DIVET_GUI_TEST_MAIN(PlacementTest)
#include "placement_test.moc"
