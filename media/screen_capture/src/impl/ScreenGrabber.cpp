/*
 * Polls a rectangle of the desktop with a timer and emits each grab as a screenshot. start()
 * creates the timer, pause() and stop() delete it, and each timeout runs makeScreenshot(), which
 * checks the state and the target again before grabbing.
 */
#include "impl/ScreenGrabber.h"

#include "impl/ScreenshotMaker.h"
#include "impl/X11Grabber.h"

#include <QGuiApplication>
#include <QTimer>

namespace screen_capture_impl {

ScreenGrabber::ScreenGrabber(const ScreenCaptureTarget &target, QObject *parent)
    : ScreenshotGeneratorBase(target, parent)
{
    // Without a grabber the pointer stays null, and ScreenshotMaker then grabs through the
    // toolkit.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && X11Grabber::isAvailable())
        m_grabber = std::make_unique<X11Grabber>();
}

ScreenGrabber::~ScreenGrabber()
{
    // Virtual calls in a destructor stay in this class, so this is ScreenGrabber::stop().
    stop();
}

void ScreenGrabber::setScreenSubRectToGrab(const QRect &rect)
{
    setCaptureTarget(ScreenCaptureTarget(rect));
}

void ScreenGrabber::deleteTimer()
{
    delete m_timer;
    m_timer = nullptr;
}

void ScreenGrabber::start()
{
    if (state() == Running)
        return;
    deleteTimer();
    m_timer = new QTimer(this);
    m_timer->setInterval(GrabIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ScreenGrabber::makeScreenshot);
    m_timer->start();
    setState(Running);
}

void ScreenGrabber::pause()
{
    if (state() != Running)
        return;
    deleteTimer();
    setState(Paused);
}

void ScreenGrabber::stop()
{
    deleteTimer();
    setState(Stopped);
}

void ScreenGrabber::makeScreenshot()
{
    if (state() != Running)
        return;
    if (!captureTarget().isValid()) {
        // Emitted before stop(), so a directly connected receiver still sees the state as Running.
        emit errorOccured(1, QStringLiteral("Invalid screen rect to grab"));
        stop();
        return;
    }
    emit screenshotReady(ScreenshotMaker::makeScreenshot(captureTarget().desktopSubRect(), m_grabber.get()));
}

} // namespace screen_capture_impl
