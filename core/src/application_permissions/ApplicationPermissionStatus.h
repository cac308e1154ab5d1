/*
 * Wraps the enum in a small value type that can be copied, compared and named.
 */
#pragma once

#include <QString>

// Whether the operating system lets the application use a device or service.
class ApplicationPermissionStatus
{
public:
    enum Value : int {
        // The numbers index the name table in the source file, so they must stay contiguous from
        // 0.
        NotDetermined = 0,
        Denied = 1,
        Granted = 2,
    };

    // Not explicit, so that a plain Value can be returned or passed as a status.
    ApplicationPermissionStatus(Value value)
        : m_value(value)
    {
    }

    Value value() const { return m_value; }
    QString name() const;

    bool operator==(const ApplicationPermissionStatus &other) const { return m_value == other.m_value; }
    bool operator!=(const ApplicationPermissionStatus &other) const { return m_value != other.m_value; }
    bool operator==(Value value) const { return m_value == value; }
    bool operator!=(Value value) const { return m_value != value; }

private:
    Value m_value;
};
