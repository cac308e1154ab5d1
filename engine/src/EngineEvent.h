#pragma once

#include "EngineEventType.h"

#include <QString>

// A change of the profile's persistent data, announced by an engine after the write.
// Listeners switch on type() and cast to the class of that type (EngineEvents.h).
class EngineEvent
{
public:
    explicit EngineEvent(EngineEventType type) : m_type(type) {}
    EngineEvent(const EngineEvent &) = default;
    EngineEvent(EngineEvent &&) = default;
    EngineEvent &operator=(const EngineEvent &) = default;
    EngineEvent &operator=(EngineEvent &&) = default;
    virtual ~EngineEvent() = default;

    EngineEventType type() const { return m_type; }

    // The type's name followed by "[]"; most events add their fields.
    virtual QString toString() const;

private:
    EngineEventType m_type;
};
