#pragma once

#include <functional>

// How the results window has the reader show a verse without knowing the
// reading windows: they say how at start-up, and the search windows ask.
namespace ReaderLink {

// Shows verse number `verse` of the sura in row `listPosition` of the sura list.
using VerseOpener = std::function<void(int listPosition, int verse)>;

void setVerseOpener(VerseOpener opener);
// Does nothing until an opener is set.
void openVerse(int listPosition, int verse);

}
