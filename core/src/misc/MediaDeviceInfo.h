#pragma once

#include <QString>

// An audio or video device; empty id and name stand for the system's default device.
class MediaDeviceInfo
{
public:
    MediaDeviceInfo() = default;
    MediaDeviceInfo(const QString &id, const QString &name);

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    bool isDefault() const { return m_id.isEmpty() && m_name.isEmpty(); }

    bool operator==(const MediaDeviceInfo &other) const { return m_id == other.m_id && m_name == other.m_name; }
    bool operator!=(const MediaDeviceInfo &other) const { return !(*this == other); }

    // The name, or "Use System Setting" (translated) for the default device.
    QString displayName() const;
    QString toString() const;

private:
    QString m_id;
    QString m_name;
};
