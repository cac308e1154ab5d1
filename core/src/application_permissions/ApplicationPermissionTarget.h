/*
 * Wraps the enum in a small value type that can be copied, compared and named.
 */
#pragma once

#include <QString>

// What a permission is for.
class ApplicationPermissionTarget
{
public:
    // A new entry needs its name at the same index of the table in the source file.
    enum Value : int {
        Camera = 0,
        Microphone = 1,
        ScreenRecording = 2,
        RemoteControl = 3,
    };

    // Not explicit, so that a plain Value can be passed as a target.
    ApplicationPermissionTarget(Value value)
        : m_value(value)
    {
    }

    Value value() const { return m_value; }
    QString name() const;

    bool operator==(const ApplicationPermissionTarget &other) const { return m_value == other.m_value; }
    bool operator!=(const ApplicationPermissionTarget &other) const { return m_value != other.m_value; }
    bool operator==(Value value) const { return m_value == value; }
    bool operator!=(Value value) const { return m_value != value; }

private:
    Value m_value;
};
