/*
 * Moves a widget to either side of its saved position on timer ticks, as a child object that is
 * deleted along with the widget.
 */
#include "widgets/misc/WidgetShaker.h"

#include "dpi/DpiInfo.h"

#include <QTimer>
#include <QWidget>

void WidgetShaker::shake(QWidget *widget)
{
    if (!widget) {
        qCritical() << "widget == nullptr";
        return;
    }
    (new WidgetShaker(widget))->shakeAndDeleteLater();
}

WidgetShaker::WidgetShaker(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
}

void WidgetShaker::shakeAndDeleteLater()
{
    if (m_timer)
        return;
    m_savedGeometry = m_widget->geometry();
    m_timer = new QTimer(this);
    m_timer->setInterval(tickIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &WidgetShaker::onService);
    m_timer->start();
}

void WidgetShaker::onService()
{
    // Values 0 to 10 give eleven moves, first right, then left, by turns. The twelfth tick
    // restores the geometry, after 12 * 50 = 600 ms.
    const int before = m_ticks++;
    if (before > 10) {
        m_timer->stop();
        deleteLater();
        m_widget->setGeometry(m_savedGeometry);
        return;
    }
    const int d = DpiInfo(m_widget).dipToLogicalX(4);
    m_widget->setGeometry(m_savedGeometry.translated(m_ticks % 2 == 1 ? d : -d, 0));
}
