#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// The user's part of the system pointed at a fresh folder for one test: the
// variable that names where the program keeps a user's settings
// (XDG_CONFIG_HOME, on Windows APPDATA) names a folder inside a temporary
// one, not yet created.
class UserSettingsScope {
public:
#ifdef Q_OS_WIN
    static constexpr char Variable[] = "APPDATA";
    static constexpr char ProgramFolder[] = "Divet";
#else
    static constexpr char Variable[] = "XDG_CONFIG_HOME";
    static constexpr char ProgramFolder[] = "divet";
#endif

    UserSettingsScope() : m_base(m_parent.filePath(QStringLiteral("config")))
    {
        qputenv(Variable, QFile::encodeName(m_base));
    }

    // The folder the variable names, and the temporary one holding it.
    QString base() const { return m_base; }
    QString parent() const { return m_parent.path(); }
    // The program's folder there, and the settings file it keeps in it.
    QString folder() const { return m_base + QLatin1Char('/') + QLatin1String(ProgramFolder); }
    QString file() const { return folder() + QStringLiteral("/divet.dat"); }

private:
    QTemporaryDir m_parent;
    QString m_base;
};
