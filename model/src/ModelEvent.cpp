/*
 * Writes the default debug text, such as "PingTimesChangedModelEvent[..]".
 */
#include "ModelEvent.h"

QString ModelEvent::toString() const
{
    return m_type.name() + QStringLiteral("[..]");
}
