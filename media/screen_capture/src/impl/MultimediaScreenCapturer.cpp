/*
 * Emits screenshots of a window or screen at the pace of a timer, whatever the pace of the X11
 * source. onVideoFrameReady() keeps only the newest frame; emitNextScreenshot() fits it to the
 * target's present size and sends it, again and again if no newer one came. Both do nothing unless
 * the state is Running. Source errors lead to a delayed start() while the target is valid, and to
 * a final error and stop() once it is not.
 */
#include "impl/MultimediaScreenCapturer.h"

#include "impl/CaptureTargetInfo.h"
#include "impl/X11CaptureSource.h"
#include "time_util/GreenTimer.h"

#include <QCursor>
#include <QDebug>
#include <QPainter>

#include <cmath>

namespace screen_capture_impl {

MultimediaScreenCapturer::MultimediaScreenCapturer(const ScreenCaptureTarget &target, QObject *parent)
    : ScreenshotGeneratorBase(target, parent)
    , m_timer(new QTimer(this))
    , m_retryTimer(new GreenTimer(this))
{
    m_timer->setInterval(EmitIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &MultimediaScreenCapturer::emitNextScreenshot);
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(RetryDelayMs);
    // A retry never resumes a capture its owner paused: start() after the pause restarts
    // the source anyway.
    connect(m_retryTimer, &GreenTimer::timeout, this, [this] {
        if (state() == Running)
            start();
    });

    if (target.type() != ScreenCaptureTarget::Window && target.type() != ScreenCaptureTarget::Screen) {
        // m_source stays null here, which is why start(), stop() and the destructor test it.
        qCritical() << "Bad capture target type:" << target.type();
        return;
    }
    m_source = new X11CaptureSource(target, this);
    connect(m_source, &X11CaptureSource::errorOccurred, this, &MultimediaScreenCapturer::onCaptureError);
    connect(m_source, &X11CaptureSource::activeChanged, this, &MultimediaScreenCapturer::onActiveChanged);
    connect(m_source, &X11CaptureSource::videoFrameChanged, this, &MultimediaScreenCapturer::onVideoFrameReady);
}

MultimediaScreenCapturer::~MultimediaScreenCapturer()
{
    // Cut off first, so that deactivating the source in stop() cannot call back into an object
    // being destroyed.
    if (m_source)
        m_source->disconnect(this);
    stop();
}

void MultimediaScreenCapturer::start()
{
    if (!captureTarget().isValid()) {
        onCaptureError(X11CaptureSource::NotFound, QStringLiteral("Window is not valid anymore"));
        return;
    }
    setState(Running);
    m_timer->start();
    if (m_source) {
        // Reactivating a running source restarts it.
        m_source->setActive(false);
        m_source->setActive(true);
    }
}

// The source stays active; its frames are dropped until start() is called.
void MultimediaScreenCapturer::pause()
{
    if (state() != Running)
        return;
    m_timer->stop();
    setState(Paused);
}

void MultimediaScreenCapturer::stop()
{
    setState(Stopped);
    m_retryTimer->stop();
    if (m_source)
        m_source->setActive(false);
    m_timer->stop();
}

void MultimediaScreenCapturer::onVideoFrameReady(const QImage &frame)
{
    if (state() != Running)
        return;
    m_lastFrame = frame;
    // A null m_image makes the next tick rebuild it from the new frame.
    m_image = QImage();
}

// Pads or crops at the right and bottom, without scaling. An 801x600 image put into 800x601 loses
// its last column and gains a black row.
QImage MultimediaScreenCapturer::fitToSize(const QImage &image, const QSize &size)
{
    if (image.size() == size)
        return image;
    QImage fitted(size, QImage::Format_ARGB32_Premultiplied);
    if (fitted.isNull())
        return {};
    fitted.fill(Qt::black);
    QImage source = image;
    // With ratio 1 the image is drawn pixel for pixel.
    source.setDevicePixelRatio(1.0);
    QPainter painter(&fitted);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source);
    return fitted;
}

void MultimediaScreenCapturer::emitNextScreenshot()
{
    if (state() != Running)
        return;
    const CaptureTargetInfo info = CaptureTargetInfo::fromCaptureTarget(captureTarget());
    if (!info.isValid())
        return;
    const QRect &geometry = info.logicalScreenCaptureGeometry;
    // Rounded up so that a partly covered pixel counts: a width of 1001 at dpr 1.25 is 1251.25 and
    // becomes 1252.
    const QSize expected(int(std::ceil(geometry.width() * info.dpr)), int(std::ceil(geometry.height() * info.dpr)));
    if (m_image.isNull()) {
        if (m_lastFrame.isNull())
            return;
        m_image = m_lastFrame;
        m_image.setDevicePixelRatio(1.0);
    }
    if (m_image.size() != expected) {
        m_image = fitToSize(m_image, expected);
        if (m_image.isNull())
            return;
    }
    m_image.setDevicePixelRatio(info.dpr);
    const QPoint topLeft = geometry.topLeft();
    // The cursor is given relative to the target's corner, so it can be negative or lie outside
    // the image.
    emit screenshotReady(Screenshot(m_image, topLeft, QCursor::pos() - topLeft, info.dpi));
}

void MultimediaScreenCapturer::onCaptureError(int error, const QString &message)
{
    // While the target is valid the error is not passed on; the single-shot timer tries again.
    if (captureTarget().isValid()) {
        m_retryTimer->start();
        return;
    }
    emit errorOccured(error, message);
    stop();
}

void MultimediaScreenCapturer::onActiveChanged(bool active)
{
    qDebug() << "Window capturer activated:" << active;
}

} // namespace screen_capture_impl
