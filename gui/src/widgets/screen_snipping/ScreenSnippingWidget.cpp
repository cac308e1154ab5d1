/*
 * Freezes a screen into a pixmap, covers that screen with a window painting it, and cuts the
 * dragged rectangle out of the pixmap. The constructor grabs the picture before the window is
 * shown; the mouse handlers then move two corner points, from which selectedRect() derives what
 * paintEvent leaves unveiled and what mouseReleaseEvent crops. Points and selection are in
 * widget-local logical pixels, while the pixmap is addressed in device pixels, so scaled() sits
 * between them. The widget deletes itself on close, which a finished drag, a plain click and the
 * cancel key all lead to.
 */
#include "widgets/screen_snipping/ScreenSnippingWidget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

ScreenSnippingWidget::ScreenGrabber &grabberSlot()
{
    // Built on first use; an empty function here makes grab() fall back to grabScreen().
    static ScreenSnippingWidget::ScreenGrabber grabber;
    return grabber;
}

QRect scaled(const QRect &r, qreal d)
{
    // Position and size are rounded separately: at 1.5, a rectangle at x 3 with width 5 becomes x
    // 5 (from 4.5) and width 8 (from 7.5).
    return QRect(static_cast<int>(std::lround(r.x() * d)), static_cast<int>(std::lround(r.y() * d)),
                 static_cast<int>(std::lround(r.width() * d)), static_cast<int>(std::lround(r.height() * d)));
}

} // namespace

ScreenSnippingWidget::ScreenSnippingWidget(QScreen *screen)
    : QWidget(nullptr, ScreenSnippingWidgetWindowFlags)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setAttribute(Qt::WA_NativeWindow);
    // Creates the native window now, because windowHandle() is null until it exists and the screen
    // could not be assigned below.
    winId();
    if (screen && windowHandle())
        windowHandle()->setScreen(screen);
    if (screen) {
        m_screenGeometry = screen->geometry();
        // Taken before showFullScreen(), so the window does not appear in its own picture.
        m_picture = grab(screen);
        setGeometry(m_screenGeometry);
        showFullScreen();
        return;
    }
    QList<QPair<QRect, QPixmap>> grabs;
    for (QScreen *each : QGuiApplication::screens()) {
        grabs.append({each->geometry(), grab(each)});
        m_screenGeometry = m_screenGeometry.united(each->geometry());
    }
    m_picture = QPixmap(m_screenGeometry.size());
    m_picture.fill(Qt::black);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto &[geometry, pixmap] : grabs)
        painter.drawPixmap(geometry.topLeft() - m_screenGeometry.topLeft(), pixmap);
    painter.end();
    setGeometry(m_screenGeometry);
}

QPixmap ScreenSnippingWidget::grabScreen(QScreen *screen)
{
    const QRect geometry = screen->geometry();
    QPixmap pixmap = screen->grabWindow(0, 0, 0, geometry.width(), geometry.height());
    pixmap.setDevicePixelRatio(screen->devicePixelRatio());
    return pixmap;
}

void ScreenSnippingWidget::setScreenGrabber(const ScreenGrabber &grabber)
{
    grabberSlot() = grabber;
}

QPixmap ScreenSnippingWidget::grab(QScreen *screen)
{
    return grabberSlot() ? grabberSlot()(screen) : grabScreen(screen);
}

QRect ScreenSnippingWidget::rectFromCorners(const QPoint &a, const QPoint &b)
{
    // QRect::normalized() would shift a reversed drag by one pixel.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRect ScreenSnippingWidget::selectedRect() const
{
    // The corners may leave the window while the button is held; clipping keeps the result inside
    // the picture.
    return rectFromCorners(m_startPoint, m_endPoint).intersected(QRect(QPoint(0, 0), m_screenGeometry.size()));
}

void ScreenSnippingWidget::paintEvent(QPaintEvent *event)
{
    const QRect r = event->rect();
    const qreal d = m_picture.devicePixelRatio();
    QPainter painter(this);
    painter.drawPixmap(QRectF(r), m_picture, QRectF(scaled(r, d)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 0x80));
    // Half-transparent white goes over everything but the selection, which keeps its original
    // colours.
    for (const QRect &rect : QRegion(r).subtracted(selectedRect()))
        painter.drawRect(rect);
    QPen pen(Qt::red, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPoint points[] = {m_startPoint, QPoint(m_endPoint.x(), m_startPoint.y()), m_endPoint,
                             QPoint(m_startPoint.x(), m_endPoint.y()), m_startPoint};
    painter.drawPolyline(points, 5);
}

void ScreenSnippingWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_startPoint = event->position().toPoint();
    // Equal corners mark a drag that has not moved, which mouseReleaseEvent treats as a cancel.
    m_endPoint = m_startPoint;
}

void ScreenSnippingWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QRect old = selectedRect();
    m_endPoint = event->position().toPoint();
    // The old rectangle is included so that area the selection has left gets its veil back.
    repaint(old.united(selectedRect()));
}

void ScreenSnippingWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_endPoint == m_startPoint) {
        close();
        return;
    }
    const QRect s = selectedRect();
    const qreal d = m_picture.devicePixelRatio();
    const QRect device = scaled(s, d);
    // A selection of 100 x 50 at ratio 1.5 gives a 150 x 75 image, tagged 1.5 so that painting in
    // logical units fills it exactly.
    QImage image(device.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(d);
    {
        QPainter painter(&image);
        painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(s.size())), m_picture, QRectF(device));
    }
    emit screenRectGrabbed(image, s.topLeft() + m_screenGeometry.topLeft(), QPrivateSignal());
    close();
}

void ScreenSnippingWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        close();
    else
        QWidget::keyPressEvent(event);
}

void ScreenSnippingWidget::enterEvent(QEnterEvent *)
{
    setCursor(Qt::CrossCursor);
}

void ScreenSnippingWidget::leaveEvent(QEvent *)
{
    setCursor(Qt::ArrowCursor);
}
