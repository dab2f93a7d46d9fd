// Writes a fixture data pack into a program folder: the consistent verse
// database, with sura 5's English name and first verse as long as the data
// pack's, and a settings file remembering the given title word.
//
//   windows_fixturepack FOLDER TITLEWORD

#include "tests/common/fixturedatabase.h"
#include "tests/common/settingrecord.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER TITLEWORD\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray word(argv[2]);
    FixtureDatabase().withLongEnglishTexts().write(folder);

    QFile setting(QDir(folder).filePath(QStringLiteral("divet.dat")));
    const QByteArray record = settingRecord(word);
    if (!setting.open(QIODevice::WriteOnly | QIODevice::Truncate) || setting.write(record) != record.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(setting.fileName()));
        return 1;
    }
    return 0;
}
