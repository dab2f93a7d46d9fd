#include "textdata/textstore.h"

#include <QtTest>

class TextStoreTest : public QObject {
    Q_OBJECT

private slots:
    void tableBounds_data();
    void tableBounds();
    void int16Overflow_data();
    void int16Overflow();
    void eraseKeepsSize();
};

void TextStoreTest::tableBounds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("valid");
    QTest::newRow("first slot") << 0 << true;
    QTest::newRow("last slot") << 6237 << true;
    QTest::newRow("one past the end") << 6238 << false;
    QTest::newRow("below zero") << -1 << false;
}

void TextStoreTest::tableBounds()
{
    QFETCH(int, index);
    QFETCH(bool, valid);
    TextStore store;
    if (valid) {
        QCOMPARE(store.VerseText(index), QString());
        QCOMPARE(int(store.HitVerse(index)), 0);
        return;
    }
    for (auto access : {+[](TextStore &s, int i) { (void)s.VerseText(i); },
                        +[](TextStore &s, int i) { s.HitVerse(i) = 1; }}) {
        try {
            access(store, index);
            QFAIL("no error raised");
        } catch (const FatalError &e) {
            QCOMPARE(e.number(), 9);
        }
    }
}

void TextStoreTest::int16Overflow_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("up to the top") << 32766 << 1 << false;
    QTest::newRow("past the top") << 32767 << 1 << true;
    QTest::newRow("down to the bottom") << -32767 << -1 << false;
    QTest::newRow("past the bottom") << -32768 << -1 << true;
}

void TextStoreTest::int16Overflow()
{
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(bool, overflows);
    Int16 value = start;
    try {
        value += step;
        QVERIFY(!overflows);
        QCOMPARE(int(value), start + step);
    } catch (const FatalError &e) {
        QVERIFY(overflows);
        QCOMPARE(e.number(), 6);
        QCOMPARE(int(value), start); // unchanged by the failed step
    }
    try {
        Int16 converted = 40000;
        Q_UNUSED(converted);
        QFAIL("40000 fits no 16-bit integer");
    } catch (const FatalError &e) {
        QCOMPARE(e.number(), 6);
    }
}

void TextStoreTest::eraseKeepsSize()
{
    TextStore store;
    store.VerseText(6237) = QStringLiteral("x");
    store.SuraName(116) = QStringLiteral("y");
    store.SuraCount(1) = 7;
    store.SuraFirst(0) = 1;
    store.eraseTextTables();
    QCOMPARE(store.VerseText(6237), QString());
    QCOMPARE(store.SuraName(116), QString());
    QCOMPARE(int(store.SuraCount(1)), 0);
    QCOMPARE(int(store.SuraFirst(0)), 0);
    store.SuraFirst(116) = 3; // the range is still there after erasing
    QCOMPARE(int(store.SuraFirst(116)), 3);
}

QTEST_GUILESS_MAIN(TextStoreTest)
#include "textstore_test.moc"
