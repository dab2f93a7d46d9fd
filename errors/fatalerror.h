#pragma once

#include <QString>
#include <stdexcept>

// A failure that ends the program: one message with its number and words,
// then exit. Raised anywhere in the data layer; caught once around the event
// loop. Nothing is saved on the way out.
class FatalError : public std::runtime_error {
public:
    FatalError(int number, const QString &description);

    int number() const { return m_number; }
    QString description() const { return m_description; }
    // Why, beyond the description, where the error knows more (a damaged
    // database: the rule it breaks and where); empty otherwise.
    const QString &details() const { return m_details; }
    FatalError withDetails(const QString &details) const;

    // The run-time errors, numbered as the classic runtime numbers them.
    static FatalError subscriptOutOfRange();   // 9
    static FatalError overflow();              // 6
    static FatalError outOfMemory();           // 7
    static FatalError invalidUseOfNull();      // 94
    static FatalError typeMismatch();          // 13
    static FatalError fileNotFound(const QString &path); // 53
    static FatalError inputPastEndOfFile();    // 62
    static FatalError pathFileAccess(const QString &path); // 75

private:
    int m_number;
    QString m_description;
    QString m_details;
};

// Error numbers of the database engine, for the database cases, and the
// errors themselves in the engine's manner of speaking.
namespace DatabaseError {
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int FileNotFound = 3024;
inline constexpr int NotValidPassword = 3031;
inline constexpr int FileInUse = 3045;
inline constexpr int CannotOpenFile = 3051;
inline constexpr int TableNotFound = 3078;
inline constexpr int ItemNotFound = 3265;
inline constexpr int UnrecognizedFormat = 3343;

FatalError noCurrentRecord();
FatalError fileNotFound(const QString &path);
FatalError notValidPassword();
FatalError fileInUse(const QString &path);
FatalError cannotOpenFile(const QString &path);
FatalError tableNotFound(const QString &table);
FatalError itemNotFound(const QString &item);
FatalError unrecognizedFormat(const QString &path);
}
