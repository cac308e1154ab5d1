/*
 * Supplies the default event text, such as "RoomCreatedEngineEvent[]", for events without fields.
 */
#include "EngineEvent.h"

QString EngineEvent::toString() const
{
    return m_type.name() + QStringLiteral("[]");
}
