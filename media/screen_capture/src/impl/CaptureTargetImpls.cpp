/*
 * Answers the target queries for each kind. Window and screen facts are looked up when asked,
 * through UtilsLinux and Qt, so titles, validity and geometry can change during a target's life.
 * Where a kind has a place on the desktop, currentScreenGeometry() is the geometry part of
 * getInfo().
 */
#include "impl/CaptureTargetImpls.h"

#include "impl/CaptureTargetInfo.h"
#include "impl/UtilsLinux.h"

#include <QGuiApplication>

namespace screen_capture_impl {

QString NullTargetImpl::description() const
{
    return QStringLiteral("Null");
}

bool NullTargetImpl::isSame(const ScreenCaptureTargetPrivate *other) const
{
    // Goes by the reported type, not by the class, so another implementation that calls itself
    // Null also counts as the same.
    return other && other->type() == ScreenCaptureTarget::Null;
}

std::shared_ptr<ScreenCaptureTargetPrivate> NullTargetImpl::globalInstance()
{
    // Nothing depends on the identity of Null implementations: one per call.
    return std::make_shared<NullTargetImpl>();
}

bool WindowTargetImpl::isValid() const
{
    return UtilsLinux::isWindowValid(m_windowId);
}

QString WindowTargetImpl::description() const
{
    return UtilsLinux::windowTitle(m_windowId);
}

QRect WindowTargetImpl::currentScreenGeometry() const
{
    return getInfo().logicalScreenCaptureGeometry;
}

bool WindowTargetImpl::isSame(const ScreenCaptureTargetPrivate *other) const
{
    // The cast gives null both for another kind and for a null argument, so either compares
    // unequal.
    const auto *window = dynamic_cast<const WindowTargetImpl *>(other);
    return window && window->m_windowId == m_windowId;
}

CaptureTargetInfo WindowTargetImpl::getInfo() const
{
    return CaptureTargetInfo::fromWindowId(m_windowId);
}

bool ScreenTargetImpl::isValid() const
{
    // The guarded pointer turns null once the screen object is destroyed. The list lookup also
    // rejects a screen that Qt no longer reports while its object still exists.
    return m_screen && QGuiApplication::screens().contains(m_screen.data());
}

QString ScreenTargetImpl::description() const
{
    return m_screen ? m_screen->name() : QString();
}

QRect ScreenTargetImpl::currentScreenGeometry() const
{
    return getInfo().logicalScreenCaptureGeometry;
}

bool ScreenTargetImpl::isSame(const ScreenCaptureTargetPrivate *other) const
{
    const auto *screen = dynamic_cast<const ScreenTargetImpl *>(other);
    // Without the test of m_screen, two targets whose screens are both gone would compare equal as
    // null pointers.
    return screen && m_screen && screen->m_screen.data() == m_screen.data();
}

CaptureTargetInfo ScreenTargetImpl::getInfo() const
{
    return m_screen ? CaptureTargetInfo::fromScreen(m_screen.data()) : CaptureTargetInfo();
}

QString DesktopSubRectTargetImpl::description() const
{
    // Each arg() replaces the lowest marker left, so the order of the calls matters. A 300 by 200
    // rectangle at (10, 20) gives DesktopSubRect[x=10, y=20, w=300, h=200].
    return QStringLiteral("DesktopSubRect[x=%1, y=%2, w=%3, h=%4]")
        .arg(m_rect.left())
        .arg(m_rect.top())
        .arg(m_rect.width())
        .arg(m_rect.height());
}

QRect DesktopSubRectTargetImpl::currentScreenGeometry() const
{
    return getInfo().logicalScreenCaptureGeometry;
}

bool DesktopSubRectTargetImpl::isSame(const ScreenCaptureTargetPrivate *other) const
{
    const auto *rect = dynamic_cast<const DesktopSubRectTargetImpl *>(other);
    return rect && rect->m_rect == m_rect;
}

CaptureTargetInfo DesktopSubRectTargetImpl::getInfo() const
{
    return CaptureTargetInfo::fromDesktopRect(m_rect);
}

} // namespace screen_capture_impl
