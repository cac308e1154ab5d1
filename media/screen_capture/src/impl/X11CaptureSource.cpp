/*
 * Grabs a screen or an X11 window on a repeating timer and emits the frames until it is switched
 * off or a grab fails. setActive() is the one switch for the timer and the grab buffers, and
 * fail() goes through it as well. grabFrame() branches on the target's type and reports each
 * failure with its own code and message.
 */
#include "impl/X11CaptureSource.h"

#include "impl/UtilsLinux.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace screen_capture_impl {

namespace {

constexpr int GrabIntervalMs = 50;

} // namespace

X11CaptureSource::X11CaptureSource(const ScreenCaptureTarget &target, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_useX11(QGuiApplication::platformName() == QLatin1String("xcb") && X11Grabber::isAvailable())
{
    m_timer.setInterval(GrabIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &X11CaptureSource::grabFrame);
}

void X11CaptureSource::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        m_timer.start();
        // The first frame at once rather than after one interval.
        QMetaObject::invokeMethod(this, &X11CaptureSource::grabFrame, Qt::QueuedConnection);
    } else {
        m_timer.stop();
        m_grabber.releaseBuffers();
    }
    emit activeChanged(active);
}

void X11CaptureSource::fail(Error error, const QString &message)
{
    // Switched off before the error goes out, so a receiver sees isActive() as false and may
    // activate the source again without this call undoing it.
    setActive(false);
    emit errorOccurred(error, message);
}

QImage X11CaptureSource::grabScreen(QScreen *screen)
{
    const QRect geometry = screen->geometry();
    const double ratio = screen->devicePixelRatio();
    if (m_useX11) {
        // Rounded up to keep a partly covered last pixel: 1707 logical pixels at ratio 1.5 are
        // 2560.5, which gives 2561.
        const QRect native(geometry.topLeft(), QSize(int(std::ceil(geometry.width() * ratio)),
                                                     int(std::ceil(geometry.height() * ratio))));
        return m_grabber.grabRoot(native);
    }
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void X11CaptureSource::grabFrame()
{
    // The queued first grab can arrive after setActive(false).
    if (!m_active)
        return;
    if (m_target.type() == ScreenCaptureTarget::Screen) {
        QScreen *screen = m_target.screen();
        if (!screen || !m_target.isValid())
            return fail(NotFound, QStringLiteral("The screen is gone"));
        const QImage frame = grabScreen(screen);
        if (frame.isNull())
            return fail(CaptureFailed, QStringLiteral("Cannot grab the screen"));
        emit videoFrameChanged(frame);
        return;
    }
    // Screen targets have returned above, so whatever is not a window here cannot be captured.
    if (m_target.type() != ScreenCaptureTarget::Window)
        return fail(InternalError, QStringLiteral("Nothing to capture"));
    if (!m_useX11)
        return fail(CapturingNotSupported, QStringLiteral("Window capture needs an X11 display"));
    X11Grabber::WindowResult result = X11Grabber::WindowResult::Failed;
    const QImage frame = m_grabber.grabWindow(m_target.windowId(), &result);
    if (!frame.isNull()) {
        emit videoFrameChanged(frame);
        return;
    }
    // Asked only after a failed grab, so successful frames need no extra query. It separates a
    // window that is gone from one that merely gave no picture.
    if (!UtilsLinux::isWindowValid(m_target.windowId()))
        return fail(NotFound, QStringLiteral("Window is not valid anymore"));
    // The window still exists here, so the result selects only the message; the code is
    // CaptureFailed either way.
    fail(CaptureFailed, result == X11Grabber::WindowResult::NotViewable ? QStringLiteral("The window is not shown")
                                                                        : QStringLiteral("Cannot grab the window"));
}

} // namespace screen_capture_impl
