#pragma once

#include "textdata/language.h"
#include "textdata/textstore.h"

#include <future>

// The texts of one language as the database loader gives them back: loaded
// ahead, on a thread of their own while the caller goes on, or in place when
// they are taken. A load either way reads the same file the same way, and
// what fails in it is raised when the texts are taken.
class TextsLoading {
public:
    // Starts the load in the background queue, so that it runs beside the
    // caller's work on another core. Under Windows, or where no thread is to
    // be had, the texts are loaded in place instead.
    static TextsLoading ahead(Language language);
    static TextsLoading inPlace(Language language);

    Language language() const { return m_language; }
    // The texts, once the load is done; raises the FatalError (or
    // std::bad_alloc) that ended the load instead. Only once.
    Texts take();

private:
    TextsLoading(Language language, std::future<Texts> texts);

    Language m_language;
    std::future<Texts> m_texts;
};
