#include "search/versesearch.h"
#include "tests/common/fatalerrornumber.h"

#include <QTest>
#include <memory>
#include <vector>

namespace {

constexpr int VerseCount = 6236;

// 113 suras of 55 verses and a last one of 21: a consistent store whose
// verses are named "verse <n>".
std::unique_ptr<Texts> consistentStore()
{
    auto store = std::make_unique<Texts>();
    for (int i = 1; i <= VerseCount; ++i)
        store->VerseText.set(i, QStringLiteral("verse %1").arg(i));
    int first = 1;
    for (int s = 1; s <= 114; ++s) {
        const int count = s < 114 ? 55 : 21;
        store->SuraName(s) = QStringLiteral(" sura %1 ").arg(s);
        store->SuraCount(s) = count;
        store->SuraFirst(s - 1) = first;
        first += count;
    }
    return store;
}

// Verse 1 becomes letters the verses have not used, as many as the verse
// table has codes for beyond ASCII, so its alphabet is full: a verse set
// afterwards that holds a letter new as well is kept as UTF-16.
void fillAlphabet(Texts &store)
{
    QString letters;
    for (char16_t letter = 0x4E00; letter < 0x4E00 + 128; ++letter)
        letters.append(QChar(letter));
    store.VerseText.set(1, letters);
}

// A letter that no verse and no term holds, kept as UTF-16 once the
// alphabet is full.
const QChar NewLetter(char16_t(0x4F00));

struct Hit {
    int verse;
    int sura;
    QString line;
};

// The hits as the handler is told them; the hit table the search gives back
// into `table`, an empty one when the term is refused.
std::vector<Hit> search(const Texts &store, const QString &term, VerseSearch::Hits *table = nullptr,
                        bool *searched = nullptr)
{
    std::vector<Hit> hits;
    const std::optional<VerseSearch::Hits> result = VerseSearch::run(store, term, [&](int verse, int hitSura) {
        hits.push_back({verse, hitSura, VerseSearch::resultLine(store, verse, hitSura)});
    });
    if (table)
        *table = result.value_or(VerseSearch::Hits());
    if (searched)
        *searched = result.has_value();
    return hits;
}

} // namespace

class VerseSearchTest : public QObject {
    Q_OBJECT

private slots:
    void refusedTermsResetAndSearchNothing_data()
    {
        QTest::addColumn<QString>("term");
        QTest::newRow("empty") << QString();
        QTest::newRow("one space") << QStringLiteral(" ");
    }
    void refusedTermsResetAndSearchNothing()
    {
        QFETCH(QString, term);
        auto store = consistentStore();
        VerseSearch::Hits table;
        QVERIFY(!search(*store, QStringLiteral("verse 62"), &table).empty());
        QVERIFY(table.HitTotal > 0);

        bool searched = true;
        QVERIFY(search(*store, term, &table, &searched).empty());
        QVERIFY(!searched);
        QCOMPARE(int(table.HitTotal), 0);
        for (int n = 0; n <= 6237; ++n)
            QCOMPARE(int(table.HitVerse(n)), 0);
    }

    void matchesIgnoringCase_data()
    {
        // The loaded language's lower-case mapping is the search's: Turkish
        // pairs I with ı and İ with i.
        QTest::addColumn<QString>("titleWord");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<bool>("wide");
        // Each case twice: the verse kept a byte per character, and kept as
        // UTF-16 because the table's alphabet is full.
        const auto row = [](const char *name, const QString &titleWord, const char *verse, const char *term,
                            bool hit) {
            for (bool wide : {false, true})
                QTest::addRow("%s%s", name, wide ? " (UTF-16)" : "")
                    << titleWord << QString::fromUtf8(verse) << QString::fromUtf8(term) << hit << wide;
        };
        const QString tr = QStringLiteral("Divet");
        const QString en = QStringLiteral("Dovet");
        row("capitals find small letters", tr, "Rahman ve Rahim", "RAHİM", true);
        row("small letters find capitals", tr, "RAHMAN", "rahman", true);
        row("tr: ALLAH'IN finds allah'ın", tr, "Allah'ın adıyla", "ALLAH'IN", true);
        row("tr: allah'ın finds ALLAH'IN", tr, "ALLAH'IN ADIYLA", "allah'ın", true);
        row("tr: I finds ı", tr, "ılık", "ILIK", true);
        row("tr: İ finds i", tr, "insan", "İnsan", true);
        row("tr: i finds İ", tr, "İbrahim", "ibrahim", true);
        row("tr: I does not find i", tr, "insan", "INSAN", false);
        row("tr: i does not find I", tr, "Ibrahim", "ibrahim", false);
        row("tr: ı does not find i", tr, "insan", "ınsan", false);
        row("tr: İ does not find ı", tr, "ılık", "İLİK", false);
        row("en: I finds i", en, "and i know", "I KNOW", true);
        row("en: i finds I", en, "And I know", "i know", true);
        row("en: İ finds i", en, "insan", "İnsan", true);
        row("en: I does not find ı", en, "ılık", "ILIK", false);
        row("en: ı does not find i", en, "insan", "ınsan", false);
        row("no language: I finds i", QString(), "insan", "INSAN", true);
        // The ends of the plain letters A..Z, in verse and term alike.
        row("tr: ZEKERİYA finds Zekeriya", tr, "Zekeriya'ya", "ZEKERİYA", true);
        row("tr: zekeriya finds Zekeriya", tr, "Zekeriya'ya", "zekeriya", true);
        row("tr: Zekeriya finds ZEKERİYA", tr, "ZEKERİYA", "Zekeriya", true);
        row("en: zechariah finds Zechariah", en, "and Zechariah", "zechariah", true);
        row("en: Zechariah finds ZECHARIAH", en, "ZECHARIAH", "Zechariah", true);
        row("en: aaron finds Aaron", en, "Aaron", "aaron", true);
        row("en: [ does not find {", en, "{", "[", false);
        row("en: @ does not find `", en, "`", "@", false);
        row("Turkish capitals", tr, "çöl ğüş", "ÇÖL ĞÜŞ", true);
        row("a does not find â", tr, "âmin", "amin", false);
        row("â does not find a", tr, "amin", "âmin", false);
        row("Â finds â", tr, "ÂMİN", "âmin", true);
        row("en: a does not find â", en, "âmin", "AMIN", false);
        row("two spaces", tr, "a  b", "  ", true);
        row("two spaces need two in a row", tr, "a b c", "  ", false);
        row("trailing space kept", tr, "ab", "ab ", false);
        row("leading space kept", tr, "x ab", " ab", true);
        row("inside a word", tr, "kitaplar", "tap", true);
        row("at the very end", tr, "kitap", "p", true);
        row("ending the verse, in capitals", tr, "kitap", "TAP", true);
        row("the whole verse", tr, "Kitap", "kİTAP", true);
        row("after a partial match", tr, "tatap", "tap", true);
        row("partial match at the end only", tr, "kita", "tap", false);
        row("term longer than verse", tr, "ab", "abc", false);
    }
    void matchesIgnoringCase()
    {
        QFETCH(QString, titleWord);
        QFETCH(QString, verse);
        QFETCH(QString, term);
        QFETCH(bool, hit);
        QFETCH(bool, wide);
        auto store = consistentStore();
        store->language = TitleWords::languageOf(titleWord);
        if (wide)
            fillAlphabet(*store);
        // Put in front, the new letter changes no hit.
        store->VerseText.set(300, wide ? NewLetter + verse : verse);
        QCOMPARE(bool(store->VerseText.span(300).wide), wide);
        const auto hits = search(*store, term);
        QCOMPARE(hits.size(), hit ? 1u : 0u);
        if (hit)
            QCOMPARE(hits.front().verse, 300);
    }

    void everyVerseIsOneHitInVerseOrder()
    {
        auto store = consistentStore();
        store->VerseText.set(7, QStringLiteral("verse verse verse"));
        VerseSearch::Hits table;
        const auto hits = search(*store, QStringLiteral("VERSE"), &table);
        QCOMPARE(hits.size(), std::size_t(VerseCount));
        QCOMPARE(int(table.HitTotal), VerseCount);
        for (int n = 1; n <= VerseCount; ++n) {
            QCOMPARE(hits[n - 1].verse, n);
            QCOMPARE(int(table.HitVerse(n)), n);
        }
        QCOMPARE(int(table.HitVerse(0)), 0);
        QCOMPARE(int(table.HitVerse(6237)), 0);
    }

    void hitTableEndsWithZerosAfterAShorterSearch()
    {
        auto store = consistentStore();
        VerseSearch::Hits table;
        search(*store, QStringLiteral("verse"), &table);
        const auto hits = search(*store, QStringLiteral("verse 100"), &table);
        // verse 100, 1000..1009
        QCOMPARE(hits.size(), 11u);
        QCOMPARE(int(table.HitTotal), 11);
        QCOMPARE(int(table.HitVerse(1)), 100);
        QCOMPARE(int(table.HitVerse(2)), 1000);
        QCOMPARE(int(table.HitVerse(11)), 1009);
        QCOMPARE(int(table.HitVerse(12)), 0);
        QCOMPARE(int(table.HitVerse(VerseCount)), 0);
    }

    void hitsCarryTheirOwnSuraName_data()
    {
        QTest::addColumn<int>("verse");
        QTest::addColumn<int>("listPosition");
        QTest::newRow("first verse") << 1 << 0;
        QTest::newRow("last verse of sura 1") << 55 << 0;
        QTest::newRow("first verse of sura 2") << 56 << 1;
        QTest::newRow("last verse of sura 113") << 6215 << 112;
        QTest::newRow("first verse of sura 114") << 6216 << 113;
        QTest::newRow("last verse") << 6236 << 113;
    }
    void hitsCarryTheirOwnSuraName()
    {
        QFETCH(int, verse);
        QFETCH(int, listPosition);
        auto store = consistentStore();
        const auto hits = search(*store, QStringLiteral("verse"));
        const Hit &hit = hits[verse - 1];
        QCOMPARE(hit.sura, listPosition);
        // The sura a result opens in the reader.
        QCOMPARE(VerseSearch::listPositionOf(*store, verse), listPosition);
        // The name is listed untrimmed, then three spaces, then the verse.
        QCOMPARE(hit.line, QStringLiteral(" sura %1    verse %2").arg(listPosition + 1).arg(verse));
    }

    void inconsistentRangesFollowTheScanOrder()
    {
        auto store = consistentStore();
        // Verses 1..3 lie in no range; sura 2 reaches into sura 3 at verse 111;
        // sura 73 (verses 3961..4015) is emptied.
        store->SuraFirst(0) = 4;
        store->SuraCount(1) = 52;
        store->SuraCount(2) = 56;
        store->SuraCount(73) = 0;
        for (int verse : {2, 60, 111, 4000})
            store->VerseText.set(verse, QStringLiteral("mark"));

        const auto hits = search(*store, QStringLiteral("mark"));
        QCOMPARE(hits.size(), 4u);
        QCOMPARE(hits[0].sura, 0);   // no range: the start value
        QCOMPARE(hits[1].sura, 1);
        QCOMPARE(hits[2].sura, 2);   // two ranges: the higher position wins
        QCOMPARE(hits[3].sura, 2);   // no range: the previous hit's sura stays
        QCOMPARE(VerseSearch::listPositionOf(*store, 2), -1);
        QCOMPARE(VerseSearch::listPositionOf(*store, 111), 2);
        QCOMPARE(VerseSearch::listPositionOf(*store, 4000), -1);
    }

    // A range whose end overflows 16 bits ends the search at a hit whose
    // range test works that end out: any hit from the range's first verse on.
    void anOverflowingRangeFailsTheHitsItIsTestedFor_data()
    {
        QTest::addColumn<int>("first");   // of list position 100 (sura 101)
        QTest::addColumn<int>("count");   // of sura 101
        QTest::addColumn<int>("verse");   // the one hit
        QTest::addColumn<int>("error");   // 6: Overflow
        QTest::newRow("hit before the range") << 5501 << 32000 << 100 << 0;
        QTest::newRow("hit on its first verse") << 5501 << 32000 << 5501 << 6;
        QTest::newRow("hit further on") << 5501 << 32000 << 6236 << 6;
        QTest::newRow("end below -32768") << -32768 << -1 << 1 << 6;
        QTest::newRow("sum 32767, no overflow") << 5501 << 27266 << 6236 << 0;
        QTest::newRow("sum 32768") << 5501 << 27267 << 6236 << 6;
    }
    void anOverflowingRangeFailsTheHitsItIsTestedFor()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, verse);
        QFETCH(int, error);
        auto store = consistentStore();
        store->SuraFirst(100) = first;
        store->SuraCount(101) = count;
        store->VerseText.set(verse, QStringLiteral("mark"));

        std::vector<Hit> hits;
        QCOMPARE(fatalErrorNumber([&] { hits = search(*store, QStringLiteral("mark")); }), error);
        // A search that fails lists nothing: the program ends.
        QCOMPARE(hits.size(), error == 0 ? 1u : 0u);
        if (error == 0)
            QCOMPARE(hits[0].sura, VerseSearch::listPositionOf(*store, verse));
    }
};

QTEST_GUILESS_MAIN(VerseSearchTest)
#include "versesearch_test.moc"
