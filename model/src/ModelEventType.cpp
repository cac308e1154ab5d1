/*
 * Turns an event type into its debug name through a switch generated from the list in the header.
 */
#include "ModelEventType.h"

#include <QDebug>

QString ModelEventType::name() const
{
    switch (m_value) {
#define OMBRIX_X(name, value, text) \
    case name:                      \
        return QStringLiteral(text);
        OMBRIX_MODEL_EVENT_TYPES(OMBRIX_X)
#undef OMBRIX_X
    }
    // Reached only by a value outside the list: 14, for example, is logged and returned as "14".
    qCritical().noquote() << "Unexpected m_value:" << qint32(m_value);
    return QString::number(qint32(m_value));
}
