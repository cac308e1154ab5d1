/*
 * Maps each state to its enumerator's name through a switch without a default, which lets compiler
 * warnings point out a state added without a name.
 */
#include "AttachmentDownloaderState.h"

#include <QDebug>

QString AttachmentDownloaderState::name() const
{
    switch (m_value) {
    case Initial:
        return QStringLiteral("Initial");
    case InProgress:
        return QStringLiteral("InProgress");
    case Completed:
        return QStringLiteral("Completed");
    case Failed:
        return QStringLiteral("Failed");
    case Paused:
        return QStringLiteral("Paused");
    }
    qCritical().noquote() << "Unexpected m_value:" << qint32(m_value);
    return QString::number(qint32(m_value));
}
