/*
 * Turns a media type's value into text.
 */
#include "FileViewerMediaType.h"

#include <QDebug>

QString FileViewerMediaType::name() const
{
    switch (m_value) {
    case Document:
        return QStringLiteral("Document");
    case Image:
        return QStringLiteral("Image");
    case Video:
        return QStringLiteral("Video");
    case Audio:
        return QStringLiteral("Audio");
    }
    // Reached only by a number cast to the enum: 7 is logged and comes back as "7".
    qCritical().noquote() << "Unhandled m_value:" << int(m_value);
    return QString::number(int(m_value));
}
