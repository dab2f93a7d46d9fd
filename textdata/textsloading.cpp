#include "textdata/textsloading.h"

#include "platform/backgroundqueue.h"
#include "platform/programfolder.h"
#include "textdata/databaseloader.h"
#include "textdata/datapack.h"

#include <system_error>

namespace {

// Under Windows a second thread at start-up costs more working set than it
// gains in time (see the background picture), so there the load stays in
// place.
#ifdef Q_OS_WIN
constexpr bool LoadAhead = false;
#else
constexpr bool LoadAhead = true;
#endif

} // namespace

TextsLoading::TextsLoading(Language language, std::future<Texts> texts)
    : m_language(language), m_texts(std::move(texts))
{
}

TextsLoading TextsLoading::ahead(Language language)
{
    if (LoadAhead) {
        // The path is found here: the thread asks the application nothing.
        QString database = ProgramFolder::file(QLatin1StringView(DataPack::DatabaseFileName));
        try {
            return {language, BackgroundQueue::shared().run([language, database = std::move(database)] {
                        return DatabaseLoader(database).load(language);
                    })};
        } catch (const std::system_error &) {
            // No thread to be had.
        }
    }
    return inPlace(language);
}

TextsLoading TextsLoading::inPlace(Language language)
{
    return {language, std::async(std::launch::deferred, [language] { return DatabaseLoader().load(language); })};
}

Texts TextsLoading::take()
{
    return m_texts.get();
}
