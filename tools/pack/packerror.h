#pragma once

#include <QString>
#include <stdexcept>

// A fault in the pack's input or output. It always names the file at fault,
// so the tool can report it on one line.
class PackError : public std::runtime_error {
public:
    PackError(const QString &file, const QString &problem)
        : std::runtime_error((file + QStringLiteral(": ") + problem).toStdString())
    {
    }

    QString line() const { return QString::fromStdString(what()); }
};
