/*
 * Repaints on a timer and reads the remaining share of time from the room's call peers at each
 * paint, so the widget holds no progress of its own that could go stale.
 */
#include "CallStateTimeoutCountdown.h"

#include "Model.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QTimer>

CallStateTimeoutCountdown::CallStateTimeoutCountdown(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    setMinimumSize(DpiInfo(this).dipToLogical(QSize(32, 4)));
    auto *timer = new QTimer(this);
    timer->setInterval(RepaintIntervalMs);
    connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    timer->start();
}

void CallStateTimeoutCountdown::paintEvent(QPaintEvent *)
{
    const CRoom *cRoom = m_viewContext->model()->roomPool()->findCRoomByRoomId(m_roomId);
    // The timer keeps running without the room, so a paint may find none and then leaves the bar
    // empty.
    if (!cRoom)
        return;
    const double progress = cRoom->callPeers()->remainingCallStateTimeProgress(m_userId);
    if (progress <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a width of 200 and a progress of 0.25 the bar covers the left 50 units; the
    // floating-point rectangle lets the edge move by fractions of a pixel.
    painter.fillRect(QRectF(0, 0, width() * progress, height()), MPalette::instance(this)->accent());
}
