#include "fuzzsupport.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString scratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString parent = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/divet-fuzz-XXXXXX");
}

[[noreturn]] void giveUp(const char *what, const QString &path)
{
    std::fprintf(stderr, "fuzz support: %s %s\n", what, qPrintable(path));
    std::abort();
}

} // namespace

ScratchFolder::ScratchFolder() : m_dir(scratchTemplate())
{
    if (!m_dir.isValid())
        giveUp("cannot create", m_dir.path());
    ProgramFolder::redirect(m_dir.path());
}

ScratchFolder::~ScratchFolder()
{
    ProgramFolder::redirect(QString());
}

void ScratchFolder::write(const QString &name, const std::uint8_t *data, std::size_t size) const
{
    const QString path = m_dir.filePath(name);
    const QByteArray nativePath = QFile::encodeName(path);
    const int descriptor = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        giveUp("cannot open", path);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(descriptor, data + done, size - done);
        if (wrote <= 0)
            giveUp("cannot write", path);
        done += std::size_t(wrote);
    }
    ::close(descriptor);
}

// Each text cell the database library converts takes a buffer of its own,
// large enough that AddressSanitizer maps and unmaps it; with the default
// quarantine of 256 MB that churn slows a run a hundredfold. A small one
// still catches a buffer used soon after it was freed.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}
