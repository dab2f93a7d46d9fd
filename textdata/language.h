#pragma once

#include <QString>
#include <optional>

// The two languages of the texts.
enum class Language { Turkish, English };

// The words that name the languages where a window shows one (the reader's
// caption) and in the setting file.
namespace TitleWords {
inline const QString Turkish = QStringLiteral("Divet");
inline const QString English = QStringLiteral("Dovet");

inline const QString &of(Language language)
{
    return language == Language::Turkish ? Turkish : English;
}

// The language `word` names, compared exactly and case-sensitively; none for
// any other word.
inline std::optional<Language> languageOf(const QString &word)
{
    if (word == Turkish)
        return Language::Turkish;
    if (word == English)
        return Language::English;
    return std::nullopt;
}
}
