/*
 * Turns quality levels into names and debug output and reads them back from plain numbers, with a
 * logged fallback for a number that is no level.
 */
#include "ScreenSharingPictureQuality.h"

#include <QDebug>

QString ScreenSharingPictureQuality::name() const
{
    switch (m_value) {
    case Lowest:
        return QStringLiteral("Lowest");
    case Low:
        return QStringLiteral("Low");
    case Medium:
        return QStringLiteral("Medium");
    case High:
        return QStringLiteral("High");
    case Highest:
        return QStringLiteral("Highest");
    }
    // Reached only when m_value matches no level; Value(50), for example, yields the text "50".
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(m_value);
}

ScreenSharingPictureQuality ScreenSharingPictureQuality::fromInt(int intValue)
{
    // The full int is checked before the cast to quint8, where 276 would wrap to 20 and pass for
    // Lowest.
    switch (intValue) {
    case Lowest:
    case Low:
    case Medium:
    case High:
    case Highest:
        return ScreenSharingPictureQuality(Value(intValue));
    default:
        qCritical() << "Unexpected intValue:" << intValue;
        return Medium;
    }
}

QList<ScreenSharingPictureQuality> ScreenSharingPictureQuality::all()
{
    return {Highest, High, Medium, Low, Lowest};
}

QDebug operator<<(QDebug debug, ScreenSharingPictureQuality quality)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << quality.toInt();
    return debug;
}
