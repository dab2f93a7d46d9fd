#include "textdata/textstore.h"

#include <QtTest>

class TextStoreTest : public QObject {
    Q_OBJECT

private slots:
    void tableBounds_data();
    void tableBounds();
    void int16Overflow_data();
    void int16Overflow();
    void erasingEmptiesEverySlot();
    void verseTextKeepsEveryCharacter_data();
    void verseTextKeepsEveryCharacter();
    void verseTextBeyondItsAlphabet_data();
    void verseTextBeyondItsAlphabet();
    void sharedVerseTextOutlivesTheTable();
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
    Texts texts;
    FixedTable<Int16, 6237> hits;
    if (valid) {
        QCOMPARE(texts.VerseText(index), QString());
        QCOMPARE(int(hits(index)), 0);
        return;
    }
    for (auto access : {+[](Texts &t, FixedTable<Int16, 6237> &, int i) { (void)t.VerseText(i); },
                        +[](Texts &, FixedTable<Int16, 6237> &h, int i) { h(i) = 1; }}) {
        try {
            access(texts, hits, index);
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

// The store erased holds no language, and every slot of every table is
// there, empty or 0.
void TextStoreTest::erasingEmptiesEverySlot()
{
    Texts texts;
    texts.VerseText.set(6237, QStringLiteral("x"));
    texts.SuraName(116) = QStringLiteral("y");
    texts.SuraCount(1) = 7;
    texts.SuraFirst(0) = 1;
    texts.language = Language::English;
    TextStore::replace(std::move(texts));
    QCOMPARE(TextStore::texts().SuraName(116), QStringLiteral("y"));

    TextStore::erase();
    const Texts &erased = TextStore::texts();
    QVERIFY(!erased.language);
    QCOMPARE(erased.VerseText(6237), QString());
    QCOMPARE(erased.SuraName(116), QString());
    QCOMPARE(int(erased.SuraCount(1)), 0);
    QCOMPARE(int(erased.SuraFirst(0)), 0);
    QCOMPARE(int(erased.SuraFirst(116)), 0); // the range is still there after erasing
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

// What a slot holds reads back unchanged, and so do its neighbours, also
// once the room reserved for a load is given back and a text is set after.
void TextStoreTest::verseTextKeepsEveryCharacter()
{
    QFETCH(QString, text);
    VerseTextTable verses;
    verses.reserve(100000);
    verses.set(6, QStringLiteral("before"));
    verses.set(7, text);
    verses.squeeze();
    verses.set(8, QStringLiteral("after"));
    QCOMPARE(verses(7), text);
    QCOMPARE(verses(6), QStringLiteral("before"));
    QCOMPARE(verses(8), QStringLiteral("after"));
    // As a results line takes it: by its span, as one number.
    QCOMPARE(verses.sharedBlock()->text(TextBlock::Span::fromKey(verses.span(7).key())), text);
}

void TextStoreTest::verseTextBeyondItsAlphabet_data()
{
    QTest::addColumn<QString>("after");
    QTest::newRow("the new letter last") << QString();
    QTest::newRow("the new letter amid plain ones") << QStringLiteral(" and plain letters after");
}

// Each verse brings a letter of its own: once the table's alphabet of 128
// letters beyond ASCII is full, verses with a new one are kept as UTF-16, and every verse
// still reads back as it was set.
void TextStoreTest::verseTextBeyondItsAlphabet()
{
    QFETCH(QString, after);
    VerseTextTable verses;
    const auto verse = [&after](int i) {
        return QStringLiteral("%1. ").arg(i) + QChar(char16_t(0x4E00 + i)) + QStringLiteral("ş") + after;
    };
    for (int i = 1; i <= 400; ++i)
        verses.set(i, verse(i));
    // "ş" keeps the code the first verse gave it, so 127 letters of their own
    // fill the alphabet.
    QVERIFY(!verses.span(127).wide);
    QVERIFY(verses.span(128).wide);
    for (int i = 1; i <= 400; ++i) {
        QCOMPARE(verses(i), verse(i));
        QCOMPARE(verses.sharedBlock()->text(TextBlock::Span::fromKey(verses.span(i).key())), verse(i));
    }
    verses.set(401, QStringLiteral("12. "));
    QVERIFY(!verses.span(401).wide); // of letters that have codes
    QCOMPARE(verses(401), QStringLiteral("12. "));
}

// A results line keeps the text it was given while the store is erased and
// given another language.
void TextStoreTest::sharedVerseTextOutlivesTheTable()
{
    Texts turkish;
    turkish.VerseText.set(5, QStringLiteral("Rahman"));
    const TextBlock::Span span = turkish.VerseText.span(5);
    TextStore::replace(std::move(turkish));
    const std::shared_ptr<const TextBlock> shared = TextStore::texts().VerseText.sharedBlock();
    TextStore::erase();
    QCOMPARE(TextStore::texts().VerseText(5), QString());
    Texts english;
    english.VerseText.set(5, QStringLiteral("Merciful"));
    TextStore::replace(std::move(english));
    QCOMPARE(shared->text(span), QStringLiteral("Rahman"));
    QCOMPARE(TextStore::texts().VerseText(5), QStringLiteral("Merciful"));
}

QTEST_GUILESS_MAIN(TextStoreTest)
#include "textstore_test.moc"
