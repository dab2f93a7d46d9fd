/*
 * Turns a refusal into text. About::text() formats up to four values and fills them into a
 * phrase's %1 to %4 places. ReadError::reason() puts the rule's sentence, that text and whichever
 * parts of the Place are known together on one line.
 */
#include "jet/read/readerror.h"

#include "jet/read/about.h"

#include <QStringList>

namespace jet::read {

QString About::text() const
{
    // With no phrase, there is no text at all.
    if (!m_phrase)
        return {};
    std::array<QString, 4> values;
    for (int i = 0; i < m_count; ++i) {
        const Arg &a = m_args[std::size_t(i)];
        QString &value = values[std::size_t(i)];
        switch (a.kind) {
        case Arg::Kind::Number: value = QString::number(a.number); break;
        // A hex value reads as the unsigned number in lowercase digits after 0x: 255 gives "0xff".
        case Arg::Kind::Hex: value = QStringLiteral("0x") + QString::number(quint64(a.number), 16); break;
        case Arg::Kind::Name: value = a.name.toString(); break;
        case Arg::Kind::Latin1: value = a.latin1.toString(); break;
        }
    }
    // All places at once, so that a name holding "%2" stays as it is.
    const QString phrase = QString::fromUtf8(m_phrase);
    switch (m_count) {
    case 0: return phrase;
    case 1: return phrase.arg(values[0]);
    case 2: return phrase.arg(values[0], values[1]);
    case 3: return phrase.arg(values[0], values[1], values[2]);
    default: return phrase.arg(values[0], values[1], values[2], values[3]);
    }
}

QString ReadError::reason() const
{
    // A wrong password or a missing table breaks no rule, so it has no reason line.
    if (!m_rule)
        return {};
    QString line = QString::fromUtf8(sentence(*m_rule));
    if (!m_place.about.isEmpty())
        line += QStringLiteral(": ") + m_place.about;
    // Only known parts are listed, giving for example "sentence: row 3 of 2 (table T, row 12, page
    // 40, byte 18)".
    QStringList where;
    if (!m_place.table.isEmpty())
        where << QStringLiteral("table %1").arg(m_place.table);
    if (m_place.row >= 0)
        where << QStringLiteral("row %1").arg(m_place.row);
    if (m_place.page >= 0)
        where << QStringLiteral("page %1").arg(m_place.page);
    if (m_place.byte >= 0)
        where << QStringLiteral("byte %1").arg(m_place.byte);
    if (!where.isEmpty())
        line += QStringLiteral(" (") + where.join(QStringLiteral(", ")) + QLatin1Char(')');
    return line;
}

} // namespace jet::read
