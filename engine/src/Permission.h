#pragma once

#include <QString>

// A permission decision: granted, or denied with a reason the user may be shown.
class Permission
{
public:
    Permission(bool isGranted, const QString &denialReason) : m_isGranted(isGranted), m_denialReason(denialReason) {}

    static Permission granted() { return Permission(true, QString()); }
    static Permission denied(const QString &reason = QString()) { return Permission(false, reason); }

    bool isGranted() const { return m_isGranted; }
    bool isDenied() const { return !m_isGranted; }
    const QString &denialReason() const { return m_denialReason; }

    bool operator==(const Permission &other) const
    {
        return m_isGranted == other.m_isGranted && m_denialReason == other.m_denialReason;
    }
    bool operator!=(const Permission &other) const { return !(*this == other); }

    // "Permission granted." or "Permission denied: <reason>." (one full stop at the end).
    QString displayText() const;
    QString toString() const;

private:
    bool m_isGranted = false;
    QString m_denialReason;
};
