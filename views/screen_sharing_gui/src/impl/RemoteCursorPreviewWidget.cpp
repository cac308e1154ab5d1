/*
 * Paints a gradient with the remote pointer on top and lets the left button drag that pointer
 * about. The mouse handlers only store a position and ask for a repaint, while paintEvent() builds
 * the two cached images when they are missing or no longer fit the pixel ratio. During a drag the
 * system cursor is blank, so only the painted pointer is seen.
 */
#include "impl/RemoteCursorPreviewWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/Utils.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace screen_sharing_gui_impl {

RemoteCursorPreviewWidget::RemoteCursorPreviewWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    m_cursorPos = DpiInfo(this).dipToLogical(QPoint(75, 75));
}

void RemoteCursorPreviewWidget::setRemoteCursorStyle(int cursorSizeInDip, int spotRadiusInDip, const QColor &spotColor)
{
    m_cursorSizeInDip = cursorSizeInDip;
    m_spotRadiusInDip = spotRadiusInDip;
    m_spotColor = spotColor;
    // The null image tells paintEvent() to draw the pointer anew in the new style.
    m_cursorImage = QImage();
    update();
}

QSize RemoteCursorPreviewWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(250, 150);
}

void RemoteCursorPreviewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setCursor(Qt::BlankCursor);
    m_cursorPos = event->position().toPoint();
    update();
}

void RemoteCursorPreviewWidget::mouseMoveEvent(QMouseEvent *event)
{
    // With mouse tracking on, moves also arrive with no button held. A move event names no single
    // button, so the held ones are tested.
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    m_cursorPos = event->position().toPoint();
    update();
}

void RemoteCursorPreviewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setCursor(Qt::ArrowCursor);
}

void RemoteCursorPreviewWidget::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    const QSize hint = sizeHint();
    const QSize needed(qRound(hint.width() * ratio), qRound(hint.height() * ratio));
    // The background is made at the hint's size in device pixels, 375 x 225 for a hint of 250 x
    // 150 at ratio 1.5, and remade only when that size changes. Drawing stretches it over the
    // widget, so resizing needs no new gradient.
    if (m_background.size() != needed && !needed.isEmpty()) {
        m_background = QImage(needed, QImage::Format_ARGB32_Premultiplied);
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0.0, QColor(QStringLiteral("cornsilk")));
        gradient.setColorAt(0.2, QColor(QStringLiteral("lightskyblue")));
        gradient.setColorAt(0.4, QColor(QStringLiteral("lightseagreen")));
        gradient.setColorAt(0.6, QColor(QStringLiteral("darkslateblue")));
        gradient.setColorAt(0.8, QColor(QStringLiteral("saddlebrown")));
        gradient.setColorAt(1.0, QColor(QStringLiteral("crimson")));
        QPainter backgroundPainter(&m_background);
        backgroundPainter.fillRect(m_background.rect(), gradient);
    }
    if (m_cursorImage.isNull() || !qFuzzyCompare(m_cursorImage.devicePixelRatio(), ratio)) {
        m_cursorImage =
            Utils::createRemoteCursorImage(m_cursorSizeInDip, m_spotRadiusInDip, m_spotColor, DpiInfo(this));
    }

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_background);
    if (!m_cursorImage.isNull()) {
        // The image's width and height count device pixels, so they are divided by the ratio: 72
        // pixels at ratio 1.5 give a centre at 36 / 1.5 = 24. Shifting by it puts the image's
        // centre on m_cursorPos.
        const QPointF centre(m_cursorImage.width() / 2 / ratio, m_cursorImage.height() / 2 / ratio);
        painter.drawImage(m_cursorPos - QPoint(qRound(centre.x()), qRound(centre.y())), m_cursorImage);
    }
}

} // namespace screen_sharing_gui_impl
