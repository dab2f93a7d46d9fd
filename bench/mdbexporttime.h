#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

// Wall time of `mdb-export <database> divet > /dev/null` in milliseconds,
// or -1 when the export fails.
inline double exportMs(const QString &program, const QString &database)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {database, QStringLiteral("divet")});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}
