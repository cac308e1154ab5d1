#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The state of one permission at one level: denied, granted, or taken from the more
// general levels.
class PermissionState
{
public:
    enum Value : quint8 {
        Denied = 0,
        Granted = 1,
        Inherited = 2,
    };

    PermissionState() = default;
    PermissionState(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static PermissionState fromInt(int intValue);
    QString name() const;

    // Denied, Granted, Inherited: the order in which a level's choices are offered.
    static const QList<PermissionState> &all();

    // The state of a level with this state below which lies a level with the other state.
    PermissionState overriddenBy(PermissionState other) const
    {
        return other.m_value == Inherited ? *this : other;
    }

    friend bool operator==(PermissionState a, PermissionState b) { return a.m_value == b.m_value; }
    friend bool operator!=(PermissionState a, PermissionState b) { return a.m_value != b.m_value; }
    friend bool operator<(PermissionState a, PermissionState b) { return a.m_value < b.m_value; }

private:
    Value m_value = Inherited;
};

Q_DECLARE_METATYPE(PermissionState)
