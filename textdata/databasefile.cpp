/*
 * Opens the database file under an exclusive lock, turns open failures into database errors by
 * errno, and reads the file whole into the caller's buffer, which contents() then borrows; the
 * descriptor, and with it the lock, is held until the destructor.
 */
#include "textdata/databasefile.h"

#include "errors/fatalerror.h"
#include "platform/regularfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The engine's own limit on the size of a database.
constexpr qint64 LargestDatabase = qint64(2) << 30;
}

DatabaseFile::DatabaseFile(const QString &path, LargeBuffer &memory) : m_path(path)
{
    m_descriptor = RegularFile::openExclusive(path);
    if (m_descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw DatabaseError::fileNotFound(path);
        if (errno == EWOULDBLOCK)
            throw DatabaseError::fileInUse(path);
        throw DatabaseError::cannotOpenFile(path);
    }
    try {
        struct stat status {};
        if (::fstat(m_descriptor, &status) != 0)
            throw DatabaseError::cannotOpenFile(path);
        // Files over 2 GiB (2 << 30 bytes) are refused before any memory is sized.
        if (status.st_size > LargestDatabase)
            throw DatabaseError::unrecognizedFormat(path);

        const qsizetype size = qsizetype(status.st_size);
        memory.resize(0); // what the memory held before is not copied
        memory.resize(std::size_t(size));
        qsizetype done = 0;
        // Reads may come back short, so the loop continues from done until size bytes have
        // arrived.
        while (done < size) {
            const auto got = ::read(m_descriptor, memory.data() + done, size_t(size - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw DatabaseError::cannotOpenFile(path);
            if (got == 0) // the file shrank under us: keep what was there
                break;
            done += got;
        }
        memory.resize(std::size_t(done));
        m_contents = done == 0 ? QByteArray() : QByteArray::fromRawData(memory.data(), done);
    } catch (...) {
        ::close(m_descriptor);
        // A constructor that throws runs no destructor, so the descriptor is closed here first.
        throw;
    }
}

DatabaseFile::~DatabaseFile()
{
    // Closing the descriptor releases the lock.
    ::close(m_descriptor);
}
