/*
 * Builds the program's fatal errors, each a fixed number with its message; the message also goes
 * to std::runtime_error, so what() returns it.
 */
#include "textdata/fatalerror.h"

FatalError::FatalError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

FatalError FatalError::subscriptOutOfRange() { return {9, QStringLiteral("Subscript out of range")}; }
FatalError FatalError::overflow() { return {6, QStringLiteral("Overflow")}; }
FatalError FatalError::invalidUseOfNull() { return {94, QStringLiteral("Invalid use of Null")}; }
FatalError FatalError::typeMismatch() { return {13, QStringLiteral("Type mismatch")}; }
FatalError FatalError::fileNotFound() { return {53, QStringLiteral("File not found")}; }
FatalError FatalError::inputPastEndOfFile() { return {62, QStringLiteral("Input past end of file")}; }
FatalError FatalError::pathFileAccess(const QString &path)
{
    // The path is appended after the colon through %1.
    return {75, QStringLiteral("Path/File access error: %1").arg(path)};
}
