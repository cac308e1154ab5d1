/*
 * Registers the compiled-in resources when the single instance is first asked for, then maps event
 * types to sound paths.
 */
#include "impl/Resources.h"

#include <QDebug>

// Stays outside the namespace because Q_INIT_RESOURCE declares an external function, which inside
// a namespace would get the wrong name and fail to link.
static void registerNotificationPlayerResources()
{
    Q_INIT_RESOURCE(notification_player_impl);
}

namespace notification_player_impl {

Resources::Resources()
{
    registerNotificationPlayerResources();
}

const Resources &Resources::global()
{
    static const Resources resources;
    return resources;
}

const QString &Resources::soundResourceNameByEventType(const EventType &eventType) const
{
    // Static, since references to these strings are returned.
    static const QString textMessageCreated = QStringLiteral(":/notification_player_impl/text-message-created.wav");
    static const QString nudge = QStringLiteral(":/notification_player_impl/nudge.wav");
    static const QString none;
    switch (eventType.value()) {
    case EventType::NewTextMessage:
        return textMessageCreated;
    case EventType::Nudge:
        return nudge;
    }
    qCritical() << "Unhandled case:" << int(eventType.value());
    return none;
}

} // namespace notification_player_impl
