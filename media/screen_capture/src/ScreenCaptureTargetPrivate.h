/*
 * Declares the polymorphic interface between the public target value and the implementations
 * behind it, with the static functions that create, wrap and unwrap them. The queries are const
 * and have defaults, except type(), which a concrete subclass must supply.
 */
#pragma once

#include "ScreenCaptureTarget.h"

#include <QList>
#include <QRect>
#include <QString>

#include <memory>
#include <variant>

class QScreen;

namespace screen_capture_impl {
class CaptureTargetInfo;
}

// The implementation behind a ScreenCaptureTarget, one subclass per kind of target.
class ScreenCaptureTargetPrivate
{
public:
    // An empty alternative of its own keeps a Null target apart from a window id of 0 and from a
    // null screen pointer.
    struct NullType
    {
    };
    using Source = std::variant<NullType, unsigned long long, QScreen *, QRect>;

    virtual ~ScreenCaptureTargetPrivate();
    virtual ScreenCaptureTarget::Type type() const = 0;
    virtual bool isValid() const;
    virtual QRect desktopSubRect() const;
    virtual QScreen *screen() const;
    virtual unsigned long long windowId() const;
    virtual QString description() const;
    virtual QRect currentScreenGeometry() const;
    virtual bool isSame(const ScreenCaptureTargetPrivate *other) const;
    virtual screen_capture_impl::CaptureTargetInfo getInfo() const;

    static std::shared_ptr<ScreenCaptureTargetPrivate> createImpl(const Source &source);
    static std::shared_ptr<ScreenCaptureTargetPrivate> getPrivat(const ScreenCaptureTarget &target);
    static ScreenCaptureTarget makeTarget(std::shared_ptr<ScreenCaptureTargetPrivate> impl);
    static QList<ScreenCaptureTarget> capturableWindows();
    static bool isWaylandScreenCaptureSupported();
};
