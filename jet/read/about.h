#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <concepts>
#include <cstdint>

namespace jet::read {

// What a refusal is about, put into words only when refusing: a phrase with
// up to four places (%1 to %4), each a number, a number in hex or a name.
// It holds no string of its own, so that a check that may refuse costs its
// reading path nothing: a name is only looked at, and must outlive the
// refusal's words (a temporary lives to the end of the call that refuses).
class About {
public:
    struct Hex {
        std::uint64_t value;
    };

    About() = default;
    template <typename... Args>
    explicit About(const char *phrase, const Args &...args) : m_phrase(phrase), m_count(sizeof...(Args))
    {
        static_assert(sizeof...(Args) <= 4, "a refusal's phrase has four places at most");
        int i = 0;
        ((m_args[std::size_t(i++)] = arg(args)), ...);
    }

    QString text() const;

private:
    struct Arg {
        enum class Kind { Number, Hex, Name, Latin1 } kind = Kind::Number;
        std::int64_t number = 0;
        QStringView name;
        QLatin1StringView latin1;
    };
    template <std::integral T>
    static Arg arg(T number) { return {Arg::Kind::Number, std::int64_t(number), {}, {}}; }
    static Arg arg(Hex hex) { return {Arg::Kind::Hex, std::int64_t(hex.value), {}, {}}; }
    static Arg arg(const QString &name) { return {Arg::Kind::Name, 0, name, {}}; }
    static Arg arg(QStringView name) { return {Arg::Kind::Name, 0, name, {}}; }
    static Arg arg(QLatin1StringView latin1) { return {Arg::Kind::Latin1, 0, {}, latin1}; }
    static Arg arg(const char *latin1) { return arg(QLatin1StringView(latin1)); }

    const char *m_phrase = nullptr;
    int m_count = 0;
    std::array<Arg, 4> m_args{};
};

} // namespace jet::read
