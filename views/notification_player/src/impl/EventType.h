#pragma once

#include "prime/FlatSet.h"

#include <QMetaType>
#include <QString>

namespace notification_player_impl {

// The two kinds of notification sound: new text messages (and attachments) and nudges.
class EventType
{
public:
    enum Value : int {
        NewTextMessage = 0,
        Nudge = 1,
    };

    EventType(Value value) : m_value(value) {}

    Value value() const { return m_value; }
    // "NewTextMessage" or "Nudge"; the number, logged as critical, for anything else.
    QString name() const;
    static const FlatSet<EventType> &all();

    friend bool operator==(EventType a, EventType b) { return a.m_value == b.m_value; }
    friend bool operator!=(EventType a, EventType b) { return a.m_value != b.m_value; }
    friend bool operator<(EventType a, EventType b) { return a.m_value < b.m_value; }

private:
    Value m_value;
};

} // namespace notification_player_impl
