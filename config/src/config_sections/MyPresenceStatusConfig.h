/*
 * Gives access to the presence settings, keeping the numbers exactly as set or loaded and limiting
 * two of them only when they are read. A value out of range therefore survives a save and a
 * reload, yet callers of the getters never see it.
 */
#pragma once

#include "application_config/TypedConfigSection.h"

// When the user counts as idle, and the user picture from periodic camera shots; per profile.
class MyPresenceStatusConfig : public TypedConfigSection<MyPresenceStatusConfig>
{
public:
    static const QString ClassName;

    MyPresenceStatusConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const MyPresenceStatusConfig &other) const;
    bool operator!=(const MyPresenceStatusConfig &other) const { return !(*this == other); }

    bool isUserIdleDetectorEnabled() const { return m_isUserIdleDetectorEnabled; }
    void setUserIdleDetectorEnabled(bool value) { m_isUserIdleDetectorEnabled = value; }
    qint32 userIdleDetectorTimeoutInMinutes() const { return m_userIdleDetectorTimeoutInMinutes; }
    // Neither this setter nor its getter limits the timeout, so zero or a negative number reaches
    // the caller as it is.
    void setUserIdleDetectorTimeoutInMinutes(qint32 value) { m_userIdleDetectorTimeoutInMinutes = value; }
    bool isUserIdleWhenScreensaverIsActiveEnabled() const { return m_isUserIdleWhenScreensaverIsActiveEnabled; }
    void setUserIdleWhenScreensaverIsActiveEnabled(bool value) { m_isUserIdleWhenScreensaverIsActiveEnabled = value; }
    bool isUserIdleWhenSystemIsLockedEnabled() const { return m_isUserIdleWhenSystemIsLockedEnabled; }
    void setUserIdleWhenSystemIsLockedEnabled(bool value) { m_isUserIdleWhenSystemIsLockedEnabled = value; }
    // Stores the number unclamped: after setting 90 the member holds 90 and is saved so, while the
    // getter returns 60.
    void setTakeNewCameraShotInterval(qint32 value) { m_takeNewCameraShotInterval = value; }
    // Unclamped as well; 4 is read back as 8, and 300 as 256.
    void setCameraShotResolution(qint32 value) { m_cameraShotResolution = value; }
    bool isUsePeriodicCameraShotsForMyUserPicture() const { return m_isUsePeriodicCameraShotsForMyUserPicture; }
    void setUsePeriodicCameraShotsForMyUserPicture(bool value) { m_isUsePeriodicCameraShotsForMyUserPicture = value; }
    // Seconds between two camera shots, clamped to 1..60.
    qint32 takeNewCameraShotInterval() const { return qBound(1, m_takeNewCameraShotInterval, 60); }
    // Side of the square picture made from a camera shot, clamped to 8..256.
    qint32 cameraShotResolution() const { return qBound(8, m_cameraShotResolution, 256); }

private:
    // The return type is deduced from the body, so calls compile only after the definition, in the
    // source file that holds it.
    static const auto &fields();

    // None of these members has an initialiser; the constructor sets them by loading an empty
    // Opts, so each new one needs an entry in the field table.
    bool m_isUserIdleDetectorEnabled;
    qint32 m_userIdleDetectorTimeoutInMinutes;
    bool m_isUserIdleWhenScreensaverIsActiveEnabled;
    bool m_isUserIdleWhenSystemIsLockedEnabled;
    qint32 m_takeNewCameraShotInterval;
    qint32 m_cameraShotResolution;
    bool m_isUsePeriodicCameraShotsForMyUserPicture;
};
