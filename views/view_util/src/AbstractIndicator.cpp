/*
 * Keeps a rendered image together with the device size and resolution it was made for, so draw()
 * calls the subclass's drawImage() only when one of them differs or refresh() has emptied the
 * cache.
 */
#include "AbstractIndicator.h"

#include <QPaintDevice>
#include <QPainter>

AbstractIndicator::AbstractIndicator(QObject *parent)
    : QObject(parent)
{
}

void AbstractIndicator::draw(QPaintDevice *device)
{
    const QSize size(device->width(), device->height());
    const DpiInfo dpiInfo(device);
    if (size != m_size || dpiInfo != m_dpiInfo || m_image.isNull()) {
        m_size = size;
        m_dpiInfo = dpiInfo;
        m_image = drawImage(size, dpiInfo);
    }
    QPainter painter(device);
    painter.drawImage(qRound((size.width() - m_image.width()) * 0.5), qRound((size.height() - m_image.height()) * 0.5),
                      m_image);
}

void AbstractIndicator::refresh()
{
    // These are the values refresh() itself leaves behind, so a second call before the next draw()
    // emits nothing.
    if (m_size == QSize(-1, -1) && m_dpiInfo == DpiInfo() && m_image.isNull())
        return;
    m_size = QSize(-1, -1);
    m_dpiInfo = DpiInfo();
    m_image = QImage();
    emit changed();
}
