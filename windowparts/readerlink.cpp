/*
 * Keeps one opener for the whole process; openVerse() passes its two numbers to it, and does
 * nothing while it is empty.
 */
#include "windowparts/readerlink.h"

namespace {
ReaderLink::VerseOpener &verseOpener()
{
    static ReaderLink::VerseOpener opener;
    return opener;
}
}

void ReaderLink::setVerseOpener(VerseOpener opener)
{
    verseOpener() = std::move(opener);
}

void ReaderLink::openVerse(int listPosition, int verse)
{
    if (verseOpener())
        verseOpener()(listPosition, verse);
}
