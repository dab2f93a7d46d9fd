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
    void verseTextKeepsEveryCharacter_data();
    void verseTextKeepsEveryCharacter();
    void verseTextBeyondItsAlphabet();
    void sharedVerseTextOutlivesErase();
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
    store.VerseText.set(6237, QStringLiteral("x"));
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

void TextStoreTest::verseTextKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain letters") << QStringLiteral("1. In the name of Allah");
    QTest::newRow("Turkish letters") << QStringLiteral("26. İnsanlar ılık çöl ğüş ÇÖĞÜŞ âmin");
    QTest::newRow("Latin-1 letters beyond ASCII only") << QStringLiteral("Âmin, çöü ÇÖÜ âîû");
    QTest::newRow("empty") << QString();
    QTest::newRow("a NUL character") << QString(QChar(0)) + QStringLiteral("x");
    QTest::newRow("a surrogate pair") << QStringLiteral("smile \U0001F600 end");
    QTest::newRow("a long verse") << QString(5000, QLatin1Char('a')) + QStringLiteral("ş");
    QTest::newRow("letters beyond ASCII at the ends of runs of 16")
        << QString(15, QLatin1Char('a')) + QStringLiteral("ş") + QString(16, QLatin1Char('b')) + QStringLiteral("ıc");
}

// What a slot holds reads back unchanged, and so do its neighbours.
void TextStoreTest::verseTextKeepsEveryCharacter()
{
    QFETCH(QString, text);
    TextStore store;
    store.VerseText.set(6, QStringLiteral("before"));
    store.VerseText.set(7, text);
    store.VerseText.set(8, QStringLiteral("after"));
    QCOMPARE(store.VerseText(7), text);
    QCOMPARE(store.VerseText(6), QStringLiteral("before"));
    QCOMPARE(store.VerseText(8), QStringLiteral("after"));
    QCOMPARE(store.VerseText.stored(7).toString(), text);
}

// Each verse brings a letter of its own: once the table's alphabet of 128
// letters beyond ASCII is full, verses with a new one are kept as UTF-16, and every verse
// still reads back as it was set.
void TextStoreTest::verseTextBeyondItsAlphabet()
{
    TextStore store;
    const auto verse = [](int i) { return QStringLiteral("%1. ").arg(i) + QChar(char16_t(0x4E00 + i)); };
    for (int i = 1; i <= 400; ++i)
        store.VerseText.set(i, verse(i));
    QVERIFY(!store.VerseText.span(1).wide);
    QVERIFY(store.VerseText.span(400).wide);
    for (int i = 1; i <= 400; ++i)
        QCOMPARE(store.VerseText(i), verse(i));
    store.VerseText.set(401, QStringLiteral("12. "));
    QVERIFY(!store.VerseText.span(401).wide); // of letters that have codes
    QCOMPARE(store.VerseText(401), QStringLiteral("12. "));
}

// A results line keeps the text it was given while the table is erased and
// loaded with another language.
void TextStoreTest::sharedVerseTextOutlivesErase()
{
    TextStore store;
    store.VerseText.set(5, QStringLiteral("Rahman"));
    const StoredText shared = store.VerseText.stored(5);
    store.eraseTextTables();
    QCOMPARE(store.VerseText(5), QString());
    store.VerseText.set(5, QStringLiteral("Merciful"));
    QCOMPARE(shared.toString(), QStringLiteral("Rahman"));
    QCOMPARE(store.VerseText(5), QStringLiteral("Merciful"));
}

QTEST_GUILESS_MAIN(TextStoreTest)
#include "textstore_test.moc"
