/*
 * Names the event types and holds the fixed set of both; a value outside the enum, such as 2, is
 * logged and named "2".
 */
#include "impl/EventType.h"

#include <QDebug>

namespace notification_player_impl {

QString EventType::name() const
{
    switch (m_value) {
    case NewTextMessage:
        return QStringLiteral("NewTextMessage");
    case Nudge:
        return QStringLiteral("Nudge");
    }
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

const FlatSet<EventType> &EventType::all()
{
    static const FlatSet<EventType> values{NewTextMessage, Nudge};
    return values;
}

} // namespace notification_player_impl
