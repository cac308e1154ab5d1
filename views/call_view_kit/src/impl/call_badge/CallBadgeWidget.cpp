/*
 * Shows one user's call state in a room and opens CallBadgeMenu on a left click or a context menu
 * request. A change of the room's call peers that touches the user leads to refresh(), which
 * rebuilds the dialing indicator, starts or stops the repaint timer and asks for a repaint.
 * paintEvent() keeps no copy of the state: it reads the peers again, so the time-out ring moves
 * with each timer tick.
 */
#include "impl/call_badge/CallBadgeWidget.h"

#include "Model.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "impl/call_badge/CallBadgeCache.h"
#include "impl/call_badge/CallBadgeMenu.h"
#include "impl/call_manager/Util.h"
#include "widgets/animated_indicators/DialingIndicator.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QContextMenuEvent>
#include <QLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace call_view_kit_impl {

CallBadgeWidget::CallBadgeWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    auto *clickWatcher = new MouseClickWatcher(this);
    connect(clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            [this] { CallBadgeMenu::popup(m_userId, m_roomId, m_viewContext); });
    connect(viewContext->model(), &Model::modelEvent, this, &CallBadgeWidget::onModelEvent);
    refresh();
}

bool CallBadgeWidget::isMyOutgoingDialing() const
{
    return m_userId == m_viewContext->model()->myUserId()
        && Util::callPeersOf(m_roomId, m_viewContext)->isMyUserMakingOutgoingDialing();
}

void CallBadgeWidget::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    CallBadgeMenu::popup(m_userId, m_roomId, m_viewContext);
}

void CallBadgeWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::CallPeersChanged)
        return;
    const auto &change = static_cast<const CallPeersChangedModelEvent &>(event);
    // Both maps are searched because a peer just added is only in the new one and a peer just
    // removed only in the old one.
    if (change.roomId() == m_roomId
        && (change.newCallPeers().contains(m_userId) || change.oldCallPeers().contains(m_userId)))
        refresh();
}

void CallBadgeWidget::refresh()
{
    const CallState state = Util::callPeersOf(m_roomId, m_viewContext)->findByUserId(m_userId).callState();
    setToolTip(state.displayName());
    // findChildren() returns a list of its own, so children can be deleted while it is walked. The
    // repaint timer is no widget and survives this loop.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    // A widget holds one layout at a time; with the old one still in place, the QVBoxLayout made
    // below would not be installed.
    delete layout();
    const bool myOutgoingDialing = isMyOutgoingDialing();
    if (myOutgoingDialing || state == CallState::IncomingDialingInProgress
        || state == CallState::OutgoingDialingInProgress) {
        auto *box = new QVBoxLayout(this);
        auto *indicator = new DialingIndicator(this);
        indicator->setColor(Qt::white);
        // My own badge stands for the dialing as a whole, so its indicator has no direction and
        // keeps still.
        if (myOutgoingDialing) {
            indicator->setCallDirection(DialingIndicator::Undefined);
            indicator->setWobbling(false);
        } else {
            indicator->setWobbling(true);
            indicator->setCallDirection(state == CallState::IncomingDialingInProgress ? DialingIndicator::Incoming
                                                                                       : DialingIndicator::Outgoing);
        }
        box->addWidget(indicator);
    }
    // A time-out of -1 means that the state does not run out, so there is no ring to animate. An
    // already running timer is kept as it is.
    if (state.timeoutInMillis() != -1) {
        if (!m_repaintTimer) {
            m_repaintTimer = new QTimer(this);
            m_repaintTimer->setInterval(RepaintIntervalMs);
            connect(m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
            m_repaintTimer->start();
        }
    } else {
        // The QPointer turns null with the deletion, which lets a later refresh() create a new
        // timer; deleting null does nothing.
        delete m_repaintTimer;
    }
    update();
}

void CallBadgeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isMyOutgoingDialing()) {
        const QColor color(64, 128, 128, 128);
        painter.setPen(color);
        painter.setBrush(color);
        painter.drawEllipse(QRect(1, 1, width() - 2, height() - 2));
        return;
    }
    const CallPeers *callPeers = Util::callPeersOf(m_roomId, m_viewContext);
    const CallState state = callPeers->findByUserId(m_userId).callState();
    // The image cache takes a whole pixel ratio, so a screen factor of 1.25 gives 1 and 1.5 gives
    // 2.
    const int pixelRatio = int(std::lround(devicePixelRatioF()));
    painter.drawImage(0, 0, CallBadgeCache::global().getOrCreateImage(state, size(), pixelRatio));
    if (m_userId == m_viewContext->model()->myUserId())
        return;
    const double remaining = callPeers->remainingCallStateTimeProgress(m_userId);
    if (remaining <= 0)
        return;
    const double penWidth = DpiInfo(this).dipToLogicalX(2.0);
    QPen pen(Qt::white, penWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(0.5);
    // The inset keeps the whole stroke inside the widget: a pen of 2 in a badge 48 wide gives an
    // arc box of 44 starting at 2.
    const int l = int(std::ceil(penWidth));
    // Qt counts angles in sixteenths of a degree, so 90 * 16 is twelve o'clock, 5760 is the full
    // circle and a negative span runs clockwise. With 0.25 remaining the span is -1440, a quarter
    // turn from the top to three o'clock.
    painter.drawArc(QRect(l, l, width() - 2 * l, height() - 2 * l), 90 * 16, int(std::lround(-remaining * 5760)));
}

} // namespace call_view_kit_impl
