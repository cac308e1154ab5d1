#pragma once

#include <QList>
#include <QMetaType>
#include <QRect>
#include <QString>

#include <memory>

class QDebug;
class QScreen;
class ScreenCaptureTargetPrivate;

// What a screen capture shows: nothing, one X11 window, a screen or a rectangle of the
// desktop in logical coordinates. A cheap copyable value; copies share one immutable
// implementation, and a moved-from target is Null.
class ScreenCaptureTarget
{
public:
    enum Type { Null = 0, Window = 1, Screen = 2, DesktopSubRect = 3 };

    ScreenCaptureTarget();
    explicit ScreenCaptureTarget(unsigned long long windowId);
    explicit ScreenCaptureTarget(QScreen *screen);
    explicit ScreenCaptureTarget(const QRect &desktopSubRect);
    explicit ScreenCaptureTarget(std::shared_ptr<ScreenCaptureTargetPrivate> impl);
    ScreenCaptureTarget(const ScreenCaptureTarget &other) = default;
    ScreenCaptureTarget(ScreenCaptureTarget &&other) noexcept;
    ScreenCaptureTarget &operator=(const ScreenCaptureTarget &other) = default;
    ScreenCaptureTarget &operator=(ScreenCaptureTarget &&other) noexcept;
    ~ScreenCaptureTarget();

    Type type() const;
    unsigned long long windowId() const;
    QScreen *screen() const;
    QRect desktopSubRect() const;
    bool isValid() const;
    QString description() const;
    QRect currentScreenGeometry() const;

    // The implementation's own notion of sameness: not symmetric across kinds (a Null
    // target equals every target of type Null).
    bool operator==(const ScreenCaptureTarget &other) const;
    bool operator!=(const ScreenCaptureTarget &other) const { return !(*this == other); }

    // Every screen, then the windows a user may share (none under Wayland).
    static QList<ScreenCaptureTarget> capturableTargets();
    static bool isWaylandScreenCaptureSupported();

private:
    friend class ScreenCaptureTargetPrivate;
    std::shared_ptr<ScreenCaptureTargetPrivate> m_impl;
};

Q_DECLARE_METATYPE(ScreenCaptureTarget)

QDebug operator<<(QDebug debug, ScreenCaptureTarget::Type type);
QDebug operator<<(QDebug debug, const ScreenCaptureTarget &target);
