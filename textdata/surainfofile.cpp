#include "textdata/surainfofile.h"

#include "codepage/codepage.h"
#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "platform/regularfile.h"
#include "textdata/datapack.h"

#include <QByteArrayView>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

QString fixedLength(const QString &text)
{
    return text.leftJustified(SuraInfoTable::RecordLength, QLatin1Char(' '), true);
}

// The descriptor of the open information file, closed at the end of SU.
struct Descriptor {
    int value;
    ~Descriptor() { ::close(value); }
};

} // namespace

SuraInfoTable::SuraInfoTable()
{
    for (int slot = 0; slot <= InfoRecord.upperBound; ++slot)
        InfoRecord(slot) = QString(RecordLength, QChar(0));
}

// The file is read a piece at a time and only the characters a record can
// keep are decoded, so a huge file costs time to scan but no memory.
void SuraInfoTable::SU()
{
    InfoText.clear();
    InfoNext = 1;

    const QString path = ProgramFolder::file(QLatin1StringView(DataPack::SuraInfoFileName));
    const Descriptor file{RegularFile::open(path, O_RDONLY)};
    if (file.value < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw FatalError::fileNotFound(path);
        throw FatalError::pathFileAccess(path);
    }

    const auto buffer = std::make_unique<char[]>(ChunkSize);
    bool empty = true;
    for (;;) {
        const ssize_t got = ::read(file.value, buffer.get(), size_t(ChunkSize));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FatalError::pathFileAccess(path);
        if (got == 0)
            break;
        empty = false;
        readPiece(QByteArrayView(buffer.get(), got));
    }
    if (empty)
        throw FatalError::inputPastEndOfFile();
}

// One byte is one character in the file's code page, so records are split
// on the byte of "<" before anything is decoded.
void SuraInfoTable::readPiece(QByteArrayView bytes)
{
    for (;;) {
        const qsizetype end = bytes.indexOf(SuraInfoRecord::End);
        collect(end < 0 ? bytes : bytes.first(end));
        if (end < 0)
            return;
        const QString record = fixedLength(InfoText);
        InfoRecord(InfoNext) = record;
        ++InfoNext;
        InfoText.clear();
        bytes = bytes.sliced(end + 1);
    }
}

// Appends text without "<" to the record being collected, leaving out line
// breaks and whatever lies beyond the 3000 characters a record keeps.
void SuraInfoTable::collect(QByteArrayView bytes)
{
    QByteArray kept;
    for (const char byte : bytes) {
        if (InfoText.size() + kept.size() >= RecordLength)
            break;
        if (!SuraInfoRecord::isLineBreak(byte))
            kept += byte;
    }
    if (!kept.isEmpty())
        InfoText += CodePage::decode(SuraInfoRecord::CodePage, kept);
}
