#include "platform/largebuffer.h"

#include <QtTest>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t Room = std::size_t(2) << 20; // the memory comes in huge pages

char patternAt(std::size_t at)
{
    return char(at * 131 % 251);
}

void fill(LargeBuffer &buffer, std::size_t from, std::size_t to)
{
    for (std::size_t at = from; at < to; ++at)
        buffer.data()[at] = patternAt(at);
}

bool holdsPattern(const LargeBuffer &buffer, std::size_t to)
{
    for (std::size_t at = 0; at < to; ++at)
        if (buffer.data()[at] != patternAt(at))
            return false;
    return true;
}

} // namespace

class LargeBufferTest : public QObject {
    Q_OBJECT

private slots:
    void growingKeepsTheBytes_data();
    void growingKeepsTheBytes();
#ifdef Q_OS_LINUX
    void squeezeGivesBackTheRoomOnly();
#endif
};

void LargeBufferTest::growingKeepsTheBytes_data()
{
    QTest::addColumn<qulonglong>("held");
    QTest::addColumn<qulonglong>("grownTo");
    QTest::newRow("within the room") << qulonglong(1000) << qulonglong(Room);
    QTest::newRow("just beyond the room") << qulonglong(Room) << qulonglong(Room + 1);
    QTest::newRow("far beyond it") << qulonglong(Room - 3) << qulonglong(5 * Room + 7);
}

void LargeBufferTest::growingKeepsTheBytes()
{
    QFETCH(qulonglong, held);
    QFETCH(qulonglong, grownTo);
    LargeBuffer buffer;
    buffer.resize(held);
    fill(buffer, 0, held);
    buffer.resize(grownTo);
    QCOMPARE(buffer.size(), std::size_t(grownTo));
    QVERIFY(buffer.capacity() >= grownTo);
    QVERIFY(holdsPattern(buffer, held));
    fill(buffer, held, grownTo); // every byte of the new size is there to write
    QVERIFY(holdsPattern(buffer, grownTo));

    // Shrunk and grown again within its room, it keeps what it holds.
    buffer.resize(held / 2);
    buffer.resize(held);
    QVERIFY(holdsPattern(buffer, held / 2));
}

#ifdef Q_OS_LINUX
// Which of the pages from `from` on, `pages` of them, are in memory.
static std::vector<bool> residentPages(const char *from, std::size_t pages)
{
    const auto pageSize = std::size_t(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> states(pages);
    if (::mincore(const_cast<char *>(from), pages * pageSize, states.data()) != 0)
        return {};
    std::vector<bool> resident;
    for (const unsigned char state : states)
        resident.push_back(state & 1);
    return resident;
}

// Once the bytes are in, the room beyond the last page they use leaves
// memory; the bytes stay, and the buffer grows into the room again.
void LargeBufferTest::squeezeGivesBackTheRoomOnly()
{
    const auto pageSize = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t held = 10 * pageSize + 123;
    LargeBuffer buffer;
    buffer.resize(Room);
    fill(buffer, 0, Room); // the whole room in memory
    buffer.resize(held);
    buffer.squeeze();

    const std::size_t pages = buffer.capacity() / pageSize;
    const std::vector<bool> resident = residentPages(buffer.data(), pages);
    QCOMPARE(resident.size(), pages);
    for (std::size_t page = 0; page < pages; ++page)
        QVERIFY2(resident[page] == (page <= held / pageSize), qPrintable(QString::number(page)));
    QVERIFY(holdsPattern(buffer, held));

    buffer.resize(3 * Room);
    fill(buffer, held, 3 * Room);
    QVERIFY(holdsPattern(buffer, 3 * Room));
}
#endif

QTEST_GUILESS_MAIN(LargeBufferTest)
#include "largebuffer_test.moc"
