#include "search/versesearch.h"
#include "tests/common/fatalerrornumber.h"

#include <QTest>
#include <memory>
#include <vector>

namespace {

constexpr int VerseCount = 6236;

// 113 suras of 55 verses and a last one of 21: a consistent store whose
// verses are named "verse <n>".
std::unique_ptr<TextStore> consistentStore()
{
    auto store = std::make_unique<TextStore>();
    for (int i = 1; i <= VerseCount; ++i)
        store->VerseText(i) = QStringLiteral("verse %1").arg(i);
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

struct Hit {
    int verse;
    int sura;
    QString line;
};

std::vector<Hit> search(TextStore &store, const QString &term, bool *searched = nullptr)
{
    std::vector<Hit> hits;
    store.SearchTerm = term;
    const bool ran = VerseSearch::run(store, [&](int verse) {
        hits.push_back({verse, store.HitSura, VerseSearch::resultLine(store, verse)});
    });
    if (searched)
        *searched = ran;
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
        search(*store, QStringLiteral("verse 62"));
        QVERIFY(store->HitTotal > 0);
        QVERIFY(store->HitSura > 0);

        bool searched = true;
        QVERIFY(search(*store, term, &searched).empty());
        QVERIFY(!searched);
        QCOMPARE(int(store->HitTotal), 0);
        QCOMPARE(int(store->HitSura), 0);
        for (int n = 0; n <= 6237; ++n)
            QCOMPARE(int(store->HitVerse(n)), 0);
    }

    void matchesIgnoringCase_data()
    {
        // The title word names the loaded language, whose lower-case mapping
        // the search uses: Turkish pairs I with ı and İ with i.
        QTest::addColumn<QString>("titleWord");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("hit");
        const QString tr = QStringLiteral("Divet");
        const QString en = QStringLiteral("Dovet");
        QTest::newRow("capitals find small letters") << tr << "Rahman ve Rahim" << "RAHİM" << true;
        QTest::newRow("small letters find capitals") << tr << "RAHMAN" << "rahman" << true;
        QTest::newRow("tr: ALLAH'IN finds allah'ın") << tr << "Allah'ın adıyla" << "ALLAH'IN" << true;
        QTest::newRow("tr: allah'ın finds ALLAH'IN") << tr << "ALLAH'IN ADIYLA" << "allah'ın" << true;
        QTest::newRow("tr: I finds ı") << tr << "ılık" << "ILIK" << true;
        QTest::newRow("tr: İ finds i") << tr << "insan" << "İnsan" << true;
        QTest::newRow("tr: i finds İ") << tr << "İbrahim" << "ibrahim" << true;
        QTest::newRow("tr: I does not find i") << tr << "insan" << "INSAN" << false;
        QTest::newRow("tr: i does not find I") << tr << "Ibrahim" << "ibrahim" << false;
        QTest::newRow("tr: ı does not find i") << tr << "insan" << "ınsan" << false;
        QTest::newRow("tr: İ does not find ı") << tr << "ılık" << "İLİK" << false;
        QTest::newRow("en: I finds i") << en << "and i know" << "I KNOW" << true;
        QTest::newRow("en: i finds I") << en << "And I know" << "i know" << true;
        QTest::newRow("en: İ finds i") << en << "insan" << "İnsan" << true;
        QTest::newRow("en: I does not find ı") << en << "ılık" << "ILIK" << false;
        QTest::newRow("en: ı does not find i") << en << "insan" << "ınsan" << false;
        QTest::newRow("no language: I finds i") << "" << "insan" << "INSAN" << true;
        // The ends of the plain letters A..Z, in verse and term alike.
        QTest::newRow("tr: ZEKERİYA finds Zekeriya") << tr << "Zekeriya'ya" << "ZEKERİYA" << true;
        QTest::newRow("tr: zekeriya finds Zekeriya") << tr << "Zekeriya'ya" << "zekeriya" << true;
        QTest::newRow("tr: Zekeriya finds ZEKERİYA") << tr << "ZEKERİYA" << "Zekeriya" << true;
        QTest::newRow("en: zechariah finds Zechariah") << en << "and Zechariah" << "zechariah" << true;
        QTest::newRow("en: Zechariah finds ZECHARIAH") << en << "ZECHARIAH" << "Zechariah" << true;
        QTest::newRow("en: aaron finds Aaron") << en << "Aaron" << "aaron" << true;
        QTest::newRow("en: [ does not find {") << en << "{" << "[" << false;
        QTest::newRow("en: @ does not find `") << en << "`" << "@" << false;
        QTest::newRow("Turkish capitals") << tr << "çöl ğüş" << "ÇÖL ĞÜŞ" << true;
        QTest::newRow("a does not find â") << tr << "âmin" << "amin" << false;
        QTest::newRow("â does not find a") << tr << "amin" << "âmin" << false;
        QTest::newRow("Â finds â") << tr << "ÂMİN" << "âmin" << true;
        QTest::newRow("en: a does not find â") << en << "âmin" << "AMIN" << false;
        QTest::newRow("two spaces") << tr << "a  b" << "  " << true;
        QTest::newRow("two spaces need two in a row") << tr << "a b c" << "  " << false;
        QTest::newRow("trailing space kept") << tr << "ab" << "ab " << false;
        QTest::newRow("leading space kept") << tr << "x ab" << " ab" << true;
        QTest::newRow("inside a word") << tr << "kitaplar" << "tap" << true;
        QTest::newRow("at the very end") << tr << "kitap" << "p" << true;
        QTest::newRow("ending the verse, in capitals") << tr << "kitap" << "TAP" << true;
        QTest::newRow("the whole verse") << tr << "Kitap" << "kİTAP" << true;
        QTest::newRow("after a partial match") << tr << "tatap" << "tap" << true;
        QTest::newRow("partial match at the end only") << tr << "kita" << "tap" << false;
        QTest::newRow("term longer than verse") << tr << "ab" << "abc" << false;
    }
    void matchesIgnoringCase()
    {
        QFETCH(QString, titleWord);
        QFETCH(QString, verse);
        QFETCH(QString, term);
        QFETCH(bool, hit);
        auto store = consistentStore();
        store->TitleWord = titleWord;
        store->VerseText(300) = verse;
        const auto hits = search(*store, term);
        QCOMPARE(hits.size(), hit ? 1u : 0u);
        if (hit)
            QCOMPARE(hits.front().verse, 300);
    }

    void everyVerseIsOneHitInVerseOrder()
    {
        auto store = consistentStore();
        store->VerseText(7) = QStringLiteral("verse verse verse");
        const auto hits = search(*store, QStringLiteral("VERSE"));
        QCOMPARE(hits.size(), std::size_t(VerseCount));
        QCOMPARE(int(store->HitTotal), VerseCount);
        for (int n = 1; n <= VerseCount; ++n) {
            QCOMPARE(hits[n - 1].verse, n);
            QCOMPARE(int(store->HitVerse(n)), n);
        }
        QCOMPARE(int(store->HitVerse(0)), 0);
        QCOMPARE(int(store->HitVerse(6237)), 0);
    }

    void hitTableEndsWithZerosAfterAShorterSearch()
    {
        auto store = consistentStore();
        search(*store, QStringLiteral("verse"));
        const auto hits = search(*store, QStringLiteral("verse 100"));
        // verse 100, 1000..1009
        QCOMPARE(hits.size(), 11u);
        QCOMPARE(int(store->HitTotal), 11);
        QCOMPARE(int(store->HitVerse(1)), 100);
        QCOMPARE(int(store->HitVerse(2)), 1000);
        QCOMPARE(int(store->HitVerse(11)), 1009);
        QCOMPARE(int(store->HitVerse(12)), 0);
        QCOMPARE(int(store->HitVerse(VerseCount)), 0);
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
            store->VerseText(verse) = QStringLiteral("mark");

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
        store->VerseText(verse) = QStringLiteral("mark");

        std::vector<Hit> hits;
        QCOMPARE(fatalErrorNumber([&] { hits = search(*store, QStringLiteral("mark")); }), error);
        QCOMPARE(int(store->HitTotal), 1);
        if (error == 0) {
            QCOMPARE(hits.size(), 1u);
            QCOMPARE(hits[0].sura, VerseSearch::listPositionOf(*store, verse));
        }
    }
};

QTEST_GUILESS_MAIN(VerseSearchTest)
#include "versesearch_test.moc"
