/*
 * Ties an interceptor's lifetime to its registration with the key grabber: the factory creates the
 * Linux class, whose constructor registers it and whose destructor takes it out again.
 */
#include "impl/GlobalHotkeyInterceptor.h"

#include "impl/XcbKeyGrabber.h"

namespace screen_sharer_impl {

GlobalHotkeyInterceptor::GlobalHotkeyInterceptor(KeyCombination keyCombination, QObject *parent)
    : QObject(parent)
    , m_keyCombination(keyCombination)
{
}

GlobalHotkeyInterceptor::~GlobalHotkeyInterceptor() = default;

GlobalHotkeyInterceptor *GlobalHotkeyInterceptor::createImpl(KeyCombination keyCombination, QObject *parent)
{
    return new GlobalHotkeyInterceptorLinux(keyCombination, parent);
}

GlobalHotkeyInterceptorLinux::GlobalHotkeyInterceptorLinux(KeyCombination keyCombination, QObject *parent)
    : GlobalHotkeyInterceptor(keyCombination, parent)
{
    XcbKeyGrabber::addInterceptor(this);
}

GlobalHotkeyInterceptorLinux::~GlobalHotkeyInterceptorLinux()
{
    // Done before the object is gone, so the grabber keeps no pointer to a deleted interceptor.
    XcbKeyGrabber::removeInterceptor(this);
}

} // namespace screen_sharer_impl
