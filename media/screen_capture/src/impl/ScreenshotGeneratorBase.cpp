/*
 * Picks the generator that fits a capture target and holds the state handling that generators
 * share. The choice looks at the target's implementation first, then at the session, then at the
 * target's type, so portal targets are taken before the Wayland refusal applies. State changes go
 * through setState, which signals real changes only.
 */
#include "impl/ScreenshotGeneratorBase.h"

#include "desktop/DesktopUtil.h"
#include "impl/MultimediaScreenCapturer.h"
#include "impl/PipewireScreenCapturer.h"
#include "impl/ScreenGrabber.h"
#include "impl/WaylandScreenCaptureTargetImpl.h"

#include <QDataStream>
#include <QDebug>

namespace screen_capture_impl {

namespace {

// Registered during static initialisation because queued connections copy their arguments by meta
// type. The constants exist only to run these calls.
const int s_screenshotMetaType = qRegisterMetaType<Screenshot>();
const int s_stateMetaType = qRegisterMetaType<ScreenshotGeneratorBase::State>();

} // namespace

ScreenshotGeneratorBase::ScreenshotGeneratorBase(const ScreenCaptureTarget &target, QObject *parent)
    : QObject(parent)
    , m_captureTarget(target)
{
}

void ScreenshotGeneratorBase::setState(State state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so slots that ask state() get the new value.
    m_state = state;
    emit stateChanged(state);
}

ScreenshotGeneratorBase *ScreenshotGeneratorBase::createForCaptureTarget(const ScreenCaptureTarget &target,
                                                                          QObject *parent)
{
    if (target.type() == ScreenCaptureTarget::Null)
        return nullptr;
    // A portal target also reports Screen or Window as its type, so only its private class tells
    // it apart from an X11 one.
    if (dynamic_cast<WaylandScreenCaptureTargetImpl *>(ScreenCaptureTargetPrivate::getPrivat(target).get()))
        return new PipewireScreenCapturer(target, parent);
    // Wayland sessions capture only what the desktop portal handed out; X11 grabs would
    // give nothing there.
    if (DesktopUtil::isWayland()) {
        qWarning() << "Screen capture is not available in a Wayland session:" << target;
        return nullptr;
    }
    switch (target.type()) {
    case ScreenCaptureTarget::Null:
        return nullptr;
    case ScreenCaptureTarget::Window:
    case ScreenCaptureTarget::Screen:
        return new MultimediaScreenCapturer(target, parent);
    case ScreenCaptureTarget::DesktopSubRect:
        return new ScreenGrabber(target, parent);
    }
    // With no default label above, a compiler can warn about an unhandled type.
    qCritical() << "Unexpected capture target type:" << target.type();
    return nullptr;
}

QDataStream &operator<<(QDataStream &stream, ScreenshotGeneratorBase::State state)
{
    return stream << qint32(state);
}

QDataStream &operator>>(QDataStream &stream, ScreenshotGeneratorBase::State &state)
{
    // Must keep the width that operator<< writes.
    qint32 value = 0;
    stream >> value;
    state = ScreenshotGeneratorBase::State(value);
    return stream;
}

} // namespace screen_capture_impl

QDebug operator<<(QDebug debug, screen_capture_impl::ScreenshotGeneratorBase::State state)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << int(state);
    return debug;
}
