/*
 * Puts an indicator object on screen: the indicator supplies the size and does the drawing, while
 * the widget passes on settings and repaints when the indicator reports a change.
 */
#include "RoomIntercomSummaryWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/RoomIntercomSummaryIndicator.h"

#include <QPainter>

using intercom_view_kit_impl::RoomIntercomSummaryIndicator;

RoomIntercomSummaryWidget::RoomIntercomSummaryWidget(qint64 roomId, Model *model, QWidget *parent)
    : QWidget(parent)
    , m_indicator(new RoomIntercomSummaryIndicator(roomId, model, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_indicator, &RoomIntercomSummaryIndicator::changed, this, [this] { update(); });
}

void RoomIntercomSummaryWidget::setIndicatorSizeInDip(int size)
{
    // The size hints come from the indicator's minimumSize(), so the setting must reach it first;
    // updateGeometry() then makes the parent layout ask for the hints again, which update() alone
    // would not do.
    m_indicator->setIndicatorSizeInDip(size);
    updateGeometry();
    update();
}

void RoomIntercomSummaryWidget::setVerticalCentringEnabled(bool enabled)
{
    m_indicator->setVerticalCentringEnabled(enabled);
    updateGeometry();
    update();
}

QSize RoomIntercomSummaryWidget::sizeHint() const
{
    return m_indicator->minimumSize(DpiInfo(this));
}

QSize RoomIntercomSummaryWidget::minimumSizeHint() const
{
    return m_indicator->minimumSize(DpiInfo(this));
}

void RoomIntercomSummaryWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_indicator->render(&painter);
}
