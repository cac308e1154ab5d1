#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class QDebug;

// How good the shared picture looks; the number is a percentage, stored and compared as
// such.
class ScreenSharingPictureQuality
{
public:
    enum Value : quint8 {
        Lowest = 20,
        Low = 40,
        Medium = 60,
        High = 80,
        Highest = 100,
    };

    ScreenSharingPictureQuality() = default;
    ScreenSharingPictureQuality(Value value)
        : m_value(value)
    {
    }

    Value value() const { return Value(m_value); }
    int toInt() const { return m_value; }
    QString name() const;

    // 20, 40, 60, 80 and 100 give their level; anything else is logged and gives Medium.
    static ScreenSharingPictureQuality fromInt(int intValue);
    // Best first.
    static QList<ScreenSharingPictureQuality> all();

    friend bool operator==(ScreenSharingPictureQuality a, ScreenSharingPictureQuality b)
    {
        return a.m_value == b.m_value;
    }
    friend bool operator!=(ScreenSharingPictureQuality a, ScreenSharingPictureQuality b)
    {
        return a.m_value != b.m_value;
    }
    friend bool operator<(ScreenSharingPictureQuality a, ScreenSharingPictureQuality b)
    {
        return a.m_value < b.m_value;
    }

private:
    quint8 m_value = Medium;
};

QDebug operator<<(QDebug debug, ScreenSharingPictureQuality quality);

Q_DECLARE_METATYPE(ScreenSharingPictureQuality)
