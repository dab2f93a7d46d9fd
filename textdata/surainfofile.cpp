#include "textdata/surainfofile.h"

#include "textdata/codepage1254.h"
#include "textdata/fatalerror.h"
#include "textdata/programfolder.h"

#include <QFile>

namespace {

QString fixedLength(const QString &text)
{
    return text.leftJustified(SuraInfoTable::RecordLength, QLatin1Char(' '), true);
}

} // namespace

SuraInfoTable::SuraInfoTable()
{
    for (int slot = 0; slot <= InfoRecord.upperBound; ++slot)
        InfoRecord(slot) = QString(RecordLength, QChar(0));
}

void SuraInfoTable::SU()
{
    InfoText.clear();
    InfoNext = 1;

    QFile file(ProgramFolder::file(QStringLiteral("sureler.dat")));
    if (!file.exists())
        throw FatalError::fileNotFound();
    if (!file.open(QIODevice::ReadOnly))
        throw FatalError::pathFileAccess(file.fileName());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FatalError::pathFileAccess(file.fileName());
    file.close();
    if (bytes.isEmpty())
        throw FatalError::inputPastEndOfFile();

    // One byte is one character in code page 1254, so the decoded text
    // walks the file character by character.
    for (const QChar current : Codepage1254::decode(bytes)) {
        if (current == QLatin1Char('\n') || current == QLatin1Char('\r'))
            continue;
        if (current == QLatin1Char('<')) {
            const QString record = fixedLength(InfoText);
            InfoRecord(InfoNext) = record;
            ++InfoNext;
            InfoText.clear();
            continue;
        }
        InfoText += current;
    }
}
