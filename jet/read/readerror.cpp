#include "jet/read/readerror.h"

#include <QStringList>

namespace jet::read {

QString ReadError::reason() const
{
    if (!m_rule)
        return {};
    QString line = QString::fromUtf8(sentence(*m_rule));
    if (!m_place.about.isEmpty())
        line += QStringLiteral(": ") + m_place.about;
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
