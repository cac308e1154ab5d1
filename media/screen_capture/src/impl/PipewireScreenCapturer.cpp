/*
 * Turns the irregular frame and cursor signals of a Wayland target's worker into a steady series
 * of screenshots. The worker emits on PipeWire's thread; queued connections bring the data to this
 * object's thread, where the latest frame and cursor are stored and a timer reads them. The worker
 * follows the capturer's stateChanged signal to decide whether its stream has to run. A closed
 * session or a worker error detaches the capturer from both before it becomes Stopped.
 */
#include "impl/PipewireScreenCapturer.h"

#include "impl/PipewireScreenCapturerWorker.h"
#include "impl/WaylandScreenCaptureTargetImpl.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace screen_capture_impl {

PipewireScreenCapturer::PipewireScreenCapturer(const ScreenCaptureTarget &target, QObject *parent)
    : ScreenshotGeneratorBase(target, parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(FrameIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &PipewireScreenCapturer::emitNextScreenCaptureFrame);

    WaylandScreenCaptureTargetImpl *impl = captureTargetImpl();
    if (!impl) {
        qCritical() << "Unexpected capture target impl";
        return;
    }
    if (!impl->isValid()) {
        qCritical() << "Capture target is invalid";
        return;
    }
    connect(impl->session(), &DesktopPortalSession::closed, this, &PipewireScreenCapturer::onScreenCastSessionClosed,
            Qt::DirectConnection);
    // Queued because the worker also raises errors on PipeWire's thread, while the handler stops a
    // timer that belongs to this object's thread.
    connect(impl->worker(), &PipewireScreenCapturerWorker::errorOccured, this, &PipewireScreenCapturer::onErrorOccured,
            Qt::QueuedConnection);
    impl->worker()->addCapturer(this);
}

PipewireScreenCapturer::~PipewireScreenCapturer()
{
    cleanup();
}

WaylandScreenCaptureTargetImpl *PipewireScreenCapturer::captureTargetImpl() const
{
    return dynamic_cast<WaylandScreenCaptureTargetImpl *>(
        ScreenCaptureTargetPrivate::getPrivat(captureTarget()).get());
}

void PipewireScreenCapturer::start()
{
    if (state() == Running)
        return;
    setState(Running);
    WaylandScreenCaptureTargetImpl *impl = captureTargetImpl();
    if (impl && impl->isValid()) {
        setCaptureFramesReceivingEnabled(true);
        m_timer->start();
        return;
    }
    emit errorOccured(4, QStringLiteral("Target is invalid"));
    setState(Stopped);
}

void PipewireScreenCapturer::pause()
{
    if (state() != Running)
        return;
    pauseFrameProducer();
    setState(Paused);
}

void PipewireScreenCapturer::stop()
{
    pauseFrameProducer();
    setState(Stopped);
}

void PipewireScreenCapturer::pauseFrameProducer()
{
    setCaptureFramesReceivingEnabled(false);
    m_timer->stop();
}

void PipewireScreenCapturer::setCaptureFramesReceivingEnabled(bool enabled)
{
    WaylandScreenCaptureTargetImpl *impl = captureTargetImpl();
    if (!impl || !impl->worker())
        return;
    if (enabled) {
        // Queued delivery keeps m_lastFrame and m_lastCursorPos on one thread, so they need no
        // lock. The unique flag keeps a repeated call from delivering each frame twice.
        connect(impl->worker(), &PipewireScreenCapturerWorker::screenCaptured, this,
                &PipewireScreenCapturer::onScreenCaptured,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    } else {
        disconnect(impl->worker(), &PipewireScreenCapturerWorker::screenCaptured, this,
                   &PipewireScreenCapturer::onScreenCaptured);
    }
}

void PipewireScreenCapturer::onScreenCaptured(const QImage &frame, const QPoint &cursorPos)
{
    // A buffer may bring only a picture or only a cursor position. A null frame or the position
    // (-1, -1) means "nothing new", so the previous value stays.
    if (!frame.isNull())
        m_lastFrame = frame;
    if (cursorPos != QPoint(-1, -1))
        m_lastCursorPos = cursorPos;
}

void PipewireScreenCapturer::emitNextScreenCaptureFrame()
{
    if (state() != Running || m_lastFrame.isNull())
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    QImage image = m_lastFrame;
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Only the local copy is tagged with the ratio, and no pixel is resampled: 3840 pixels at
    // ratio 2.0 count as 1920 logical ones.
    image.setDevicePixelRatio(ratio);
    const int dpi = screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
    emit screenshotReady(Screenshot(image, QPoint(0, 0), m_lastCursorPos, dpi));
}

void PipewireScreenCapturer::cleanup()
{
    m_timer->stop();
    WaylandScreenCaptureTargetImpl *impl = captureTargetImpl();
    if (!impl)
        return;
    if (PipewireScreenCapturerWorker *worker = impl->worker()) {
        // Disconnected first, because removeCapturer() can pause the stream and raise an error,
        // which would otherwise come back to this object.
        disconnect(worker, nullptr, this, nullptr);
        worker->removeCapturer(this);
    }
    if (DesktopPortalSession *session = impl->session())
        disconnect(session, nullptr, this, nullptr);
}

void PipewireScreenCapturer::onScreenCastSessionClosed()
{
    cleanup();
    setState(Stopped);
}

void PipewireScreenCapturer::onErrorOccured()
{
    cleanup();
    // A slot connected to errorOccured may delete this capturer, so the state is touched only if
    // it still exists.
    QPointer<PipewireScreenCapturer> guard(this);
    emit errorOccured(1, QStringLiteral("Pipewire capturer error occured"));
    if (guard)
        setState(Stopped);
}

} // namespace screen_capture_impl
