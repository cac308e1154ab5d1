/*
 * Creates and deletes the badge widget as the user's call state in the room comes and goes, and
 * keeps it placed over the parent. Call peer events for the room lead to refresh(), which decides
 * whether the widget exists; resizes of the parent, seen through an event filter, only lead to
 * updateGeometry().
 */
#include "impl/call_badge/CallBadgeImpl.h"

#include "Model.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "impl/call_badge/CallBadgeWidget.h"
#include "impl/call_manager/Util.h"

#include <QDebug>
#include <QEvent>
#include <QWidget>

namespace call_view_kit_impl {

CallBadgeImpl::CallBadgeImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
    : CallBadge(parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &CallBadgeImpl::onModelEvent);
    if (parent)
        parent->installEventFilter(this);
    // Shows a call that is already under way, for which no further event may come.
    refresh();
}

bool CallBadgeImpl::isBadgeWidgetRequired() const
{
    const CallPeers *callPeers = Util::callPeersOf(m_roomId, m_viewContext);
    if (m_userId == m_viewContext->model()->myUserId() && callPeers->isMyUserMakingOutgoingDialing())
        return true;
    return callPeers->findByUserId(m_userId).callState() != CallState::Undefined;
}

void CallBadgeImpl::onModelEvent(const ModelEvent &event)
{
    // The type is tested first, as the cast holds only for this kind of event.
    if (event.type() == ModelEventType::CallPeersChanged
        && static_cast<const CallPeersChangedModelEvent &>(event).roomId() == m_roomId)
        refresh();
}

void CallBadgeImpl::refresh()
{
    auto *parentWidget = qobject_cast<QWidget *>(parent());
    if (!parentWidget) {
        qCritical() << "Parent widget expected";
        return;
    }
    const bool required = isBadgeWidgetRequired();
    if (required && !m_badgeWidget) {
        m_badgeWidget = new CallBadgeWidget(m_userId, m_roomId, m_viewContext, parentWidget);
        m_badgeWidget->show();
    } else if (!required && m_badgeWidget) {
        delete m_badgeWidget;
    }
    // Needed even when the widget stays, because a change from dialing to being on the line alters
    // its size and place.
    updateGeometry();
}

bool CallBadgeImpl::eventFilter(QObject *watched, QEvent *event)
{
    if (m_badgeWidget && watched != parent())
        qCritical() << "parent() != watched";
    if (event->type() == QEvent::Resize && watched == parent())
        updateGeometry();
    // The event is only observed; passing it to the base lets the parent still handle its resize.
    return CallBadge::eventFilter(watched, event);
}

void CallBadgeImpl::updateGeometry()
{
    if (!m_badgeWidget)
        return;
    auto *parentWidget = qobject_cast<QWidget *>(parent());
    if (!parentWidget) {
        qCritical() << "Parent widget expected";
        return;
    }
    const int w = parentWidget->width();
    const int h = parentWidget->height();
    const bool isOnTheLine = Util::callPeersOf(m_roomId, m_viewContext)->findByUserId(m_userId).callState().isOnTheLine();
    const DpiInfo dpi(m_badgeWidget);
    // With a parent of 240 by 180 and neither limit reached, a user on the line gets a badge of 30
    // at (7, 143), near the bottom left corner. In other states it is 80 wide and centred at (80,
    // 50).
    int size = isOnTheLine ? w / 8 : w / 3;
    size = qMin(size, dpi.dipToLogicalX(MaxSizeDip));
    // Applied last, so the minimum holds even on a very narrow parent.
    size = qMax(size, dpi.dipToLogicalX(MinSizeDip));
    const int x = isOnTheLine ? size / 4 : (w - size) / 2;
    const int y = isOnTheLine ? h - size - size / 4 : (h - size) / 2;
    m_badgeWidget->setGeometry(x, y, size, size);
}

} // namespace call_view_kit_impl
