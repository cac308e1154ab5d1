/*
 * Names an event type through a switch generated from the value list.
 */
#include "EngineEventType.h"

#include <QDebug>

QString EngineEventType::name() const
{
    switch (m_value) {
#define OMBRIX_X(name, value) \
    case name:                \
        return QStringLiteral(#name "EngineEvent");
        OMBRIX_ENGINE_EVENT_TYPES(OMBRIX_X)
#undef OMBRIX_X
    }
    // Reached only by a number outside the list, since each case returns.
    qCritical().noquote() << "Unexpected m_value:" << qint32(m_value);
    return QString::number(qint32(m_value));
}
