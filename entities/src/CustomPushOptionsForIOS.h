#pragma once

#include <QByteArray>
#include <QString>

// Custom push options for iOS; there are none yet, so every two values are equal.
class CustomPushOptionsForIOS
{
public:
    QByteArray toByteArray() const { return QByteArray(); }
    static CustomPushOptionsForIOS fromByteArray(const QByteArray &) { return CustomPushOptionsForIOS(); }

    bool operator==(const CustomPushOptionsForIOS &) const { return true; }
    bool operator!=(const CustomPushOptionsForIOS &) const { return false; }

    QString toString() const;
};
