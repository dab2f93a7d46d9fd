#pragma once

// The records of the sura information file "sureler.dat", as divet-pack
// writes them and the program reads them: text in Windows Turkish, each
// record ended by "<". Line breaks are dropped on reading, so a record
// holds none, and the program keeps the first 3000 characters of each and
// no more than 120 records.
namespace SuraInfoRecord {
inline constexpr int CodePage = 1254;
inline constexpr char End = '<';
inline constexpr int MaxLength = 3000;
inline constexpr int MaxRecords = 120;
// What divet-pack puts after each record's end, for people reading the
// file; the program skips it.
inline constexpr char LineBreak[] = "\r\n";

constexpr bool isLineBreak(char character) { return character == '\n' || character == '\r'; }
}
