#pragma once

#include "impl/EventType.h"

#include <QString>

namespace notification_player_impl {

// The module's compiled-in resources under ":/notification_player_impl/": the built-in
// sounds, WAVE files drawn by tools/make_notification_sounds.py.
class Resources
{
public:
    static const Resources &global();

    // The built-in sound of the event type; a null string, logged, for any other value.
    const QString &soundResourceNameByEventType(const EventType &eventType) const;

private:
    Resources();
};

} // namespace notification_player_impl
