#include "jet/format/text.h"

#include "codepage/codepage.h"

#include <QtTest>

// Text cells as the file stores them: Jet 4 plain and compressed, decoded
// and encoded, Jet 3 in the code page the header records. Expected texts
// and bytes are written out by hand.

namespace {
const QString Refused = QStringLiteral("(refused)");
}

class JetTextTest : public QObject {
    Q_OBJECT

private slots:
    void jet4_data();
    void jet4();
    void jet4Encoding_data();
    void jet4Encoding();
    void jet3CodePages_data();
    void jet3CodePages();
    void codePageEncoding_data();
    void codePageEncoding();
};

// A text of "(refused)": the bytes end inside a character.
void JetTextTest::jet4_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("UCS-2") << QByteArray("A\0\x5F\x01", 4) << QString::fromUtf8("Aş");
    QTest::newRow("UCS-2, an odd byte at the end") << QByteArray("A\0B", 3) << Refused;
    QTest::newRow("UCS-2, one byte") << QByteArray("A") << Refused;
    QTest::newRow("empty") << QByteArray("") << "";
    // The marker FF FE, then one byte per character until a 0x00.
    QTest::newRow("compressed run") << QByteArray("\xFF\xFE" "Fatiha") << "Fatiha";
    QTest::newRow("compressed, Latin-1 letters") << QByteArray("\xFF\xFE" "F\xE2tiha") << QString::fromUtf8("Fâtiha");
    QTest::newRow("into UCS-2 and back")
        << QByteArray("\xFF\xFE" "a\0\x5F\x01\x31\x01\0b", 10) << QString::fromUtf8("aşıb");
    QTest::newRow("UCS-2 up to the end") << QByteArray("\xFF\xFE" "a\0\x5F\x01", 6) << QString::fromUtf8("aş");
    QTest::newRow("an odd byte at the end, in UCS-2") << QByteArray("\xFF\xFE" "a\0\x5F\x01\x41", 7) << Refused;
    QTest::newRow("the marker alone") << QByteArray("\xFF\xFE") << "";
    QTest::newRow("switches only") << QByteArray("\xFF\xFE\0\0", 4) << "";
}

void JetTextTest::jet4()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    // The cell is followed by more bytes of its page: none of them may be read.
    const QByteArray page = stored + QByteArray("\x01\x02\x03", 3);
    const std::optional<QString> decoded = jet::text::decodeJet4(QByteArrayView(page).first(stored.size()));
    QCOMPARE(decoded.value_or(Refused), text);
    if (decoded)
        QVERIFY(!decoded->isNull());

    // Decoded into a string that holds a longer text read before, alone or
    // shared with a copy kept of it: the copy keeps its text.
    const QString before = QStringLiteral("a longer text, read before");
    for (const bool shared : {false, true}) {
        QString into = before;
        into.detach();
        const QString kept = shared ? into : before;
        const bool read = jet::text::decodeInto(jet::Version::Jet4, QByteArrayView(page).first(stored.size()), 0, into);
        QCOMPARE(read ? into : Refused, text);
        QCOMPARE(kept, before);
    }
}

// The writer's text, plain and compressed, and the reader's reading of it.
void JetTextTest::jet4Encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("compressed"); // null: it can't be
    QTest::newRow("one-byte characters") << "Fatiha" << QByteArray("F\0a\0t\0i\0h\0a\0", 12)
                                         << QByteArray("\xFF\xFE" "Fatiha");
    QTest::newRow("Latin-1 letters") << QString::fromUtf8("Fâ") << QByteArray("F\0\xE2\0", 4)
                                     << QByteArray("\xFF\xFE" "F\xE2");
    QTest::newRow("into UCS-2 and back") << QString::fromUtf8("aşıb") << QByteArray("a\0\x5F\x01\x31\x01" "b\0", 8)
                                         << QByteArray("\xFF\xFE" "a\0\x5F\x01\x31\x01\0b", 10);
    QTest::newRow("UCS-2 from the start") << QString::fromUtf8("ş") << QByteArray("\x5F\x01", 2)
                                          << QByteArray("\xFF\xFE\0\x5F\x01", 5);
    QTest::newRow("empty") << "" << QByteArray("") << QByteArray("\xFF\xFE");
    // A low byte of 0 would read as a switch.
    QTest::newRow("a character with a low byte of 0") << QString::fromUtf8("aĀ") << QByteArray("a\0\0\x01", 4)
                                                       << QByteArray();
}

void JetTextTest::jet4Encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, compressed);
    const auto asBytes = [](const std::vector<std::uint8_t> &bytes) {
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    };
    QCOMPARE(asBytes(jet::text::encodeJet4(text)), plain);
    QCOMPARE(jet::text::decodeJet4(plain), std::optional(text));
    const auto packed = jet::text::compressJet4(text);
    QCOMPARE(packed.has_value(), !compressed.isNull());
    if (packed) {
        QCOMPARE(asBytes(*packed), compressed);
        QCOMPARE(jet::text::decodeJet4(compressed), std::optional(text));
    }
}

void JetTextTest::jet3CodePages_data()
{
    QTest::addColumn<int>("recorded");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("text");
    const QByteArray westernLetters("\xD0\xDD\xDE\xF0\xFD\xFE\x8E\x9E");
    QTest::newRow("1252") << 1252 << westernLetters << QString::fromUtf8("ÐÝÞðýþŽž");
    // Windows Turkish has no 0x8E, 0x9E.
    QTest::newRow("1254") << 1254 << westernLetters << QString::fromUtf8("ĞİŞğış\uFFFD\uFFFD");
    QTest::newRow("0 reads as 1252") << 0 << westernLetters << QString::fromUtf8("ÐÝÞðýþŽž");
    QTest::newRow("an unknown one reads as 1252") << 437 << westernLetters << QString::fromUtf8("ÐÝÞðýþŽž");
    QTest::newRow("1250") << 1250 << QByteArray("\xA3\xF3\x9F\x8A") << QString::fromUtf8("ŁóźŠ");
    QTest::newRow("1251") << 1251 << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QString::fromUtf8("Привет");
    QTest::newRow("1253") << 1253 << QByteArray("\xC1\xE8\xDE\xED\xE1") << QString::fromUtf8("Αθήνα");
    QTest::newRow("1255") << 1255 << QByteArray("\xF9\xEC\xE5\xED") << QString::fromUtf8("שלום");
    QTest::newRow("1256") << 1256 << QByteArray("\xD3\xE1\xC7\xE3") << QString::fromUtf8("سلام");
    QTest::newRow("1257") << 1257 << QByteArray("\xC0\xFE\xF5") << QString::fromUtf8("Ąžõ");
    QTest::newRow("1258") << 1258 << QByteArray("\xD0\xF0\xFD\xF5") << QString::fromUtf8("Đđươ");
    QTest::newRow("874") << 874 << QByteArray("\xA1\xA2") << QString::fromUtf8("กข");
}

void JetTextTest::jet3CodePages()
{
    QFETCH(int, recorded);
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    QCOMPARE(jet::text::decodeJet3(stored, jet::text::jet3CodePage(recorded)), text);
}

void JetTextTest::codePageEncoding_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // null: no byte for some character
    QTest::newRow("Turkish") << 1254 << QString::fromUtf8("Şükür, İğdır") << QByteArray("\xDE\xFCk\xFCr, \xDD\xF0" "d\xFDr");
    QTest::newRow("Turkish, an Arabic letter") << 1254 << QString::fromUtf8("aب") << QByteArray();
    QTest::newRow("Western, a Turkish letter") << 1252 << QString::fromUtf8("aş") << QByteArray();
    QTest::newRow("a character beyond 16 bits") << 1252 << QString::fromUtf8("a😀") << QByteArray();
    QTest::newRow("empty") << 1252 << "" << QByteArray("");
}

void JetTextTest::codePageEncoding()
{
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> encoded = CodePage::encode(codePage, text);
    QCOMPARE(encoded.has_value(), !bytes.isNull());
    if (encoded) {
        QCOMPARE(*encoded, bytes);
        QCOMPARE(CodePage::decode(codePage, bytes), text);
    }
}

QTEST_GUILESS_MAIN(JetTextTest)
#include "text_test.moc"
