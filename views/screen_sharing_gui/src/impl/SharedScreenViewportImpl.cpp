/*
 * Paints frames of a remote screen stretched over the widget and turns local mouse, wheel and key
 * events into viewer input signals. An accepted frame replaces the image, capture rectangle,
 * cursor position and DPI, from which the size hint and both coordinate mappings are derived, so
 * painting and input share one geometry. paintEvent() fills two caches when needed: the scaled
 * frame, dropped with each accepted frame, and the cursor image, dropped when its config changes.
 * Input is sent only while remote control is enabled.
 */
#include "impl/SharedScreenViewportImpl.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "impl/ScreenSharingConfig.h"
#include "impl/Utils.h"
#include "ScreenCaptureFrame.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"
#include "time_util/GreenTimerClock.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace screen_sharing_gui_impl {

namespace {

qint64 nowMs()
{
    return GreenTimerClock::nowInMillis();
}

// Metadata comes from another user: what no real screen has is refused.
bool isPlausible(const ScreenCaptureFrame &frame)
{
    // The DPI bounds matter because sizeHint() and scale() divide by a value built from it. Only
    // the upper limits of the rectangle are checked here; empty ones are handled in those two
    // methods.
    const double ratio = frame.image.devicePixelRatio();
    const QRect rect = frame.captureRect;
    return std::isfinite(ratio) && ratio >= 1.0 && ratio <= SharedScreenViewportImpl::MaxDevicePixelRatio
        && frame.dpi >= SharedScreenViewportImpl::MinDpi && frame.dpi <= SharedScreenViewportImpl::MaxDpi
        && rect.width() <= SharedScreenViewportImpl::MaxCaptureSide
        && rect.height() <= SharedScreenViewportImpl::MaxCaptureSide;
}

} // namespace

// The mouse timer starts at construction, so enabling remote control straight away hides the
// remote cursor until RemoteCursorHideMs has passed.
SharedScreenViewportImpl::SharedScreenViewportImpl(qint64 myUserId, QWidget *parent)
    : SharedScreenViewport(parent)
    , m_viewerId(myUserId)
    , m_lastMouseEventMs(nowMs())
{
    // Qt no longer erases the background, so paintEvent() has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ScreenSharingConfig::registerInApplicationConfig();
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &SharedScreenViewportImpl::onApplicationConfigUpdated);
}

void SharedScreenViewportImpl::onScreenCaptureFrameReady(const ScreenCaptureFrame &frame)
{
    if (!isPlausible(frame)) {
        qWarning() << "Screen frame dropped: ratio" << frame.image.devicePixelRatio() << "dpi" << frame.dpi
                   << "capture rectangle" << frame.captureRect;
        return;
    }
    // Taken before the members change, so that the layout is recalculated only when the hint
    // differs and not for every frame.
    const QSize oldSizeHint = sizeHint();
    m_remoteDpiInfo = DpiInfo(frame.dpi, frame.dpi, frame.image.devicePixelRatio());
    m_frameImage = frame.image;
    // paintEvent() compares only sizes, so without this a new frame of the same size would still
    // show the old picture.
    m_scaledImage = QImage();
    m_captureRect = frame.captureRect;
    m_cursorPos = frame.cursorPos;
    if (sizeHint() != oldSizeHint)
        updateGeometry();
    update();
}

void SharedScreenViewportImpl::setRemoteControlEnabled(bool enabled)
{
    if (enabled == m_remoteControlEnabled)
        return;
    m_remoteControlEnabled = enabled;
    // Without tracking, Qt reports moves only while a button is held, and plain hovering would not
    // reach the remote side.
    setMouseTracking(enabled);
}

void SharedScreenViewportImpl::setRemoteCursorInfoText(const QString &text)
{
    if (text == m_remoteCursorInfoText)
        return;
    m_remoteCursorInfoText = text;
    update();
}

QSize SharedScreenViewportImpl::sizeHint() const
{
    if (!m_captureRect.isValid())
        return QSize(0, 0);
    // Converts remote pixels to local logical size: a capture 1920 wide at a remote logical DPI of
    // 192, viewed at 96, gives k = 0.5 and a width of 960.
    const double k = double(logicalDpiX()) / m_remoteDpiInfo.m_logicalDpiX;
    return QSize(qRound(m_captureRect.width() * k), qRound(m_captureRect.height() * k));
}

// Combines the DPI factor with the stretch of the widget against its hint. With k = 0.5, a hint of
// 960 and a width of 480, kx is 0.25, so remote x 1920 lands at 480. The outputs are usable only
// when it returns true.
bool SharedScreenViewportImpl::scale(double *kx, double *ky) const
{
    const QSize hint = sizeHint();
    if (m_captureRect.width() <= 0 || m_captureRect.height() <= 0 || hint.width() <= 0 || hint.height() <= 0)
        return false;
    const double k = double(logicalDpiX()) / m_remoteDpiInfo.m_logicalDpiX;
    *kx = k * width() / hint.width();
    *ky = k * height() / hint.height();
    return *kx > 0 && *ky > 0;
}

QPointF SharedScreenViewportImpl::mapFromRemote(const QPointF &p) const
{
    double kx = 0;
    double ky = 0;
    if (!scale(&kx, &ky))
        return QPointF(0, 0);
    return QPointF(p.x() * kx, p.y() * ky);
}

// Inverse of mapFromRemote(). scale() succeeds only with positive factors, so the division is
// defined; otherwise the origin is returned.
QPointF SharedScreenViewportImpl::mapToRemote(const QPointF &p) const
{
    double kx = 0;
    double ky = 0;
    if (!scale(&kx, &ky))
        return QPointF(0, 0);
    return QPointF(p.x() / kx, p.y() / ky);
}

// While the viewer is in control, the remote cursor stays hidden until the local mouse has been
// quiet for longer than RemoteCursorHideMs. This is evaluated at paint time.
bool SharedScreenViewportImpl::isRemoteMouseVisible() const
{
    return !m_remoteControlEnabled || nowMs() - m_lastMouseEventMs > RemoteCursorHideMs;
}

void SharedScreenViewportImpl::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Background and frame overwrite what is there; the cursor switches to SourceOver below so
    // that its transparency counts.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRect(event->rect());
    painter.fillRect(event->rect(), palette().color(backgroundRole()));

    if (!m_frameImage.isNull()) {
        const double ratio = devicePixelRatioF();
        // Scaling targets device pixels: a width of 800 at ratio 1.5 needs 1200 pixels, and
        // setting the ratio on the result makes it cover 800 logical units again.
        const QSize target(qRound(width() * ratio), qRound(height() * ratio));
        if (m_scaledImage.isNull() || m_scaledImage.size() != target) {
            m_scaledImage = m_frameImage.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_scaledImage.setDevicePixelRatio(ratio);
        }
        painter.drawImage(QPoint(0, 0), m_scaledImage);
    }

    // A position of INT_MIN in both coordinates means there is no cursor to draw.
    if (m_cursorPos != QPoint(INT_MIN, INT_MIN) && isRemoteMouseVisible()) {
        if (m_cursorImage.isNull())
            m_cursorImage = Utils::createRemoteCursorImage(DpiInfo(this));
        if (!m_cursorImage.isNull()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const QSizeF logicalSize = QSizeF(m_cursorImage.size()) / m_cursorImage.devicePixelRatio();
            const QPointF centre = mapFromRemote(QPointF(m_cursorPos));
            // The image is centred on the mapped position: 32 logical units wide at x 100, it
            // starts at 84.
            const QPointF topLeft = centre - QPointF(logicalSize.width() / 2, logicalSize.height() / 2);
            painter.drawImage(topLeft, m_cursorImage);
            if (!m_remoteCursorInfoText.isEmpty()) {
                QFont font = painter.font();
                font.setWeight(QFont::Bold);
                painter.setFont(font);
                painter.setPen(Qt::red);
                painter.drawText(topLeft + QPointF(logicalSize.width(), logicalSize.height()), m_remoteCursorInfoText);
            }
        }
    }
}

// Shared by all four mouse handlers. The signal carries the buttons now held, so a press and a
// release differ only in that set.
void SharedScreenViewportImpl::onMouseEvent(QMouseEvent *event)
{
    if (!m_remoteControlEnabled) {
        event->ignore();
        return;
    }
    m_lastMouseEventMs = nowMs();
    const QPointF remote = mapToRemote(QPointF(event->position().toPoint()));
    emit viewerInputEvent(
        RemoteViewerMouseEvent(m_viewerId, QPoint(qRound(remote.x()), qRound(remote.y())), event->buttons()));
    event->accept();
}

void SharedScreenViewportImpl::mousePressEvent(QMouseEvent *event)
{
    onMouseEvent(event);
}

void SharedScreenViewportImpl::mouseReleaseEvent(QMouseEvent *event)
{
    onMouseEvent(event);
}

void SharedScreenViewportImpl::mouseMoveEvent(QMouseEvent *event)
{
    onMouseEvent(event);
}

void SharedScreenViewportImpl::mouseDoubleClickEvent(QMouseEvent *event)
{
    onMouseEvent(event);
}

void SharedScreenViewportImpl::wheelEvent(QWheelEvent *event)
{
    if (!m_remoteControlEnabled) {
        event->ignore();
        return;
    }
    // Accepted before the zero check, so an event without any angle is swallowed and does not go
    // on to the parent.
    event->accept();
    const QPoint delta = event->angleDelta();
    const int vertical = event->inverted() ? delta.x() : delta.y();
    const int horizontal = event->inverted() ? delta.y() : delta.x();
    if (vertical == 0 && horizontal == 0)
        return;
    emit viewerInputEvent(RemoteViewerWheelEvent(m_viewerId, vertical, horizontal));
}

void SharedScreenViewportImpl::onKeyEvent(QKeyEvent *event, bool isPressed)
{
    if (!m_remoteControlEnabled) {
        event->ignore();
        return;
    }
    event->accept();
    const QString text = event->text();
    // Only the first UTF-16 unit of the text is sent; keys without text, such as the arrows, send
    // a null QChar.
    emit viewerInputEvent(RemoteViewerKeyboardEvent(m_viewerId, event->key(), event->modifiers(),
                                                    text.isEmpty() ? QChar() : text.at(0), isPressed));
}

void SharedScreenViewportImpl::keyPressEvent(QKeyEvent *event)
{
    onKeyEvent(event, true);
}

void SharedScreenViewportImpl::keyReleaseEvent(QKeyEvent *event)
{
    onKeyEvent(event, false);
}

// Returning false makes Qt deliver Tab and Backtab to keyPressEvent(), so they reach the remote
// side and don't move the local focus.
bool SharedScreenViewportImpl::focusNextPrevChild(bool next)
{
    if (m_remoteControlEnabled)
        return false;
    return SharedScreenViewport::focusNextPrevChild(next);
}

void SharedScreenViewportImpl::onApplicationConfigUpdated(const ConfigUpdatedEvent &event)
{
    const ConfigSection *before = event.oldConfigSections().findConfigSectionByClassName(ScreenSharingConfig::ClassName);
    const ConfigSection *after = event.newConfigSections().findConfigSectionByClassName(ScreenSharingConfig::ClassName);
    // Two missing sections count as equal, one missing as a change. The first test also guarantees
    // that after is set whenever before is, which the dereference relies on.
    const bool same = (before == nullptr) == (after == nullptr) && (!before || before->onSubclassEquals(*after));
    if (same)
        return;
    // The next paint that shows the cursor creates its image anew.
    m_cursorImage = QImage();
    update();
}

} // namespace screen_sharing_gui_impl
