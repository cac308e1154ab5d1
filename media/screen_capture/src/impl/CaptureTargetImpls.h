/*
 * Wraps the one value that identifies a target, if its kind has one, in a small class per kind.
 * Queries that make no sense for a kind are left to the base class's empty answers. No method
 * changes the stored value, which is what lets copies of a target share one object. Geometry and
 * DPI are not cached here but worked out on each request.
 */
#pragma once

#include "ScreenCaptureTargetPrivate.h"

#include <QPointer>
#include <QScreen>

namespace screen_capture_impl {

// The kinds of capture target behind ScreenCaptureTarget: nothing, an X11 window, a
// screen and a desktop rectangle.
class NullTargetImpl : public ScreenCaptureTargetPrivate
{
public:
    ScreenCaptureTarget::Type type() const override { return ScreenCaptureTarget::Null; }
    QString description() const override;
    bool isSame(const ScreenCaptureTargetPrivate *other) const override;

    static std::shared_ptr<ScreenCaptureTargetPrivate> globalInstance();
};

// Holds just the id and has no hold on the window itself, which may close at any time. Callers
// should ask isValid() again before relying on it.
class WindowTargetImpl : public ScreenCaptureTargetPrivate
{
public:
    explicit WindowTargetImpl(unsigned long long windowId)
        : m_windowId(windowId)
    {
    }
    ScreenCaptureTarget::Type type() const override { return ScreenCaptureTarget::Window; }
    bool isValid() const override;
    unsigned long long windowId() const override { return m_windowId; }
    QString description() const override;
    QRect currentScreenGeometry() const override;
    bool isSame(const ScreenCaptureTargetPrivate *other) const override;
    CaptureTargetInfo getInfo() const override;

private:
    unsigned long long m_windowId;
};

// Identifies a screen by its QScreen object, so a monitor that is unplugged and comes back as a
// new object is a different target.
class ScreenTargetImpl : public ScreenCaptureTargetPrivate
{
public:
    explicit ScreenTargetImpl(QScreen *screen)
        : m_screen(screen)
    {
    }
    ScreenCaptureTarget::Type type() const override { return ScreenCaptureTarget::Screen; }
    bool isValid() const override;
    QScreen *screen() const override { return m_screen.data(); }
    QString description() const override;
    QRect currentScreenGeometry() const override;
    bool isSame(const ScreenCaptureTargetPrivate *other) const override;
    CaptureTargetInfo getInfo() const override;

private:
    // Guarded because Qt owns the screen and may delete it while targets still refer to it;
    // screen() then returns null.
    QPointer<QScreen> m_screen;
};

class DesktopSubRectTargetImpl : public ScreenCaptureTargetPrivate
{
public:
    explicit DesktopSubRectTargetImpl(const QRect &rect)
        : m_rect(rect)
    {
    }
    ScreenCaptureTarget::Type type() const override { return ScreenCaptureTarget::DesktopSubRect; }
    // Only the shape counts: a rectangle at least one unit wide and high is valid even if it lies
    // on no screen.
    bool isValid() const override { return m_rect.isValid(); }
    QRect desktopSubRect() const override { return m_rect; }
    QString description() const override;
    QRect currentScreenGeometry() const override;
    bool isSame(const ScreenCaptureTargetPrivate *other) const override;
    CaptureTargetInfo getInfo() const override;

private:
    QRect m_rect;
};

} // namespace screen_capture_impl
