/*
 * Separates asking for a new picture from drawing it: refresh() just sets a flag and schedules an
 * update, and the next paintEvent() calls drawImage() once.
 */
#include "AbstractIndicatorWidget.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QPainter>

AbstractIndicatorWidget::AbstractIndicatorWidget(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(DpiInfo(this).dipToLogicalSize(16));
    connect(MPalette::instance(this), &MPalette::changed, this, &AbstractIndicatorWidget::refresh);
}

void AbstractIndicatorWidget::refresh()
{
    if (!m_image.isNull())
        m_image = QImage();
    m_isDirty = true;
    update();
}

void AbstractIndicatorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void AbstractIndicatorWidget::paintEvent(QPaintEvent *)
{
    // The flag, not the null image, decides, so a subclass may return a null image without being
    // asked again on every paint.
    if (m_isDirty) {
        m_image = drawImage();
        m_isDirty = false;
    }
    if (m_image.isNull())
        return;
    // An image 32 pixels wide with ratio 2 takes 16 logical pixels, so a widget 20 wide starts it
    // at 2.
    const double ratio = qMax(m_image.devicePixelRatio(), 1.0);
    QPainter painter(this);
    painter.drawImage(qRound((width() - m_image.width() / ratio) * 0.5), qRound((height() - m_image.height() / ratio) * 0.5),
                      m_image);
}
