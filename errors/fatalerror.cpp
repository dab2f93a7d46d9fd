/*
 * Builds the program's fatal errors, each with a number and a description, and the description
 * also serves as the runtime_error message. Static factories give the classic runtime errors, and
 * the DatabaseError functions give the database engine's errors in its wording. withDetails
 * attaches a further explanation to a copy.
 */
#include "errors/fatalerror.h"

FatalError::FatalError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

// Works on a copy, so a factory result stays without details. The copy's what() is still the
// description alone; the details are read through details().
FatalError FatalError::withDetails(const QString &details) const
{
    FatalError error = *this;
    error.m_details = details;
    return error;
}

FatalError FatalError::subscriptOutOfRange() { return {9, QStringLiteral("Subscript out of range")}; }
FatalError FatalError::overflow() { return {6, QStringLiteral("Overflow")}; }
FatalError FatalError::outOfMemory() { return {7, QStringLiteral("Out of memory")}; }
FatalError FatalError::invalidUseOfNull() { return {94, QStringLiteral("Invalid use of Null")}; }
FatalError FatalError::typeMismatch() { return {13, QStringLiteral("Type mismatch")}; }
// The path goes into the description, so it also shows in what().
FatalError FatalError::fileNotFound(const QString &path)
{
    return {53, QStringLiteral("File not found: %1").arg(path)};
}
FatalError FatalError::inputPastEndOfFile() { return {62, QStringLiteral("Input past end of file")}; }
FatalError FatalError::pathFileAccess(const QString &path)
{
    return {75, QStringLiteral("Path/File access error: %1").arg(path)};
}

namespace DatabaseError {

// Each database error takes its number from the DatabaseError constants and puts any path or name
// into the message.
FatalError noCurrentRecord() { return {NoCurrentRecord, QStringLiteral("No current record.")}; }

FatalError fileNotFound(const QString &path)
{
    return {FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path)};
}

// The password is never named, neither the one expected nor the one found.
FatalError notValidPassword() { return {NotValidPassword, QStringLiteral("Not a valid password.")}; }

FatalError fileInUse(const QString &path)
{
    return {FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path)};
}

FatalError cannotOpenFile(const QString &path)
{
    return {CannotOpenFile,
            QStringLiteral("Cannot open the file '%1'. You may not have permission to read it.").arg(path)};
}

FatalError tableNotFound(const QString &table)
{
    return {TableNotFound,
            QStringLiteral("The database engine cannot find the input table or query '%1'. "
                           "Make sure it exists and that its name is spelled correctly.")
                .arg(table)};
}

FatalError itemNotFound(const QString &item)
{
    return {ItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(item)};
}

FatalError unrecognizedFormat(const QString &path)
{
    return {UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path)};
}

} // namespace DatabaseError
