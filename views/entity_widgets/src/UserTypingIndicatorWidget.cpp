/*
 * Creates and deletes a TypingIndicator child as typing starts and stops in a room. Model events
 * are filtered by type and then by room, and serve only as a trigger: who is typing is read from
 * the room's remote typing states. The widget has a fixed size with or without the indicator, so
 * its surroundings do not move.
 */
#include "UserTypingIndicatorWidget.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "typing/TypingStates.h"
#include "widgets/animated_indicators/TypingIndicator.h"

#include <QHBoxLayout>

#include <algorithm>

UserTypingIndicatorWidget::UserTypingIndicatorWidget(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_model(viewContext->model())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedSize(DpiInfo(this).dipToLogicalSize(27, 9));
    connect(m_model, &Model::modelEvent, this, &UserTypingIndicatorWidget::onModelEvent);
}

UserTypingIndicatorWidget::UserTypingIndicatorWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : UserTypingIndicatorWidget(-1, roomId, viewContext, parent)
{
}

void UserTypingIndicatorWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::RemoteTypingState)
        handle(event);
}

void UserTypingIndicatorWidget::handle(const ModelEvent &event)
{
    // The cast relies on onModelEvent passing on nothing but RemoteTypingState events.
    if (static_cast<const RemoteTypingStateModelEvent &>(event).roomId() != m_roomId)
        return;
    // Acts only on a change: a further event while the indicator is needed keeps the existing
    // object.
    const bool isRequired = isTypingIndicatorRequired();
    if (isRequired && !m_typingIndicator) {
        m_typingIndicator = new TypingIndicator(this);
        layout()->addWidget(m_typingIndicator);
    } else if (!isRequired && m_typingIndicator) {
        // Deletion also takes the indicator out of the layout. The pointer has to be cleared,
        // because the next event tests it and typingIndicator() hands it out.
        delete m_typingIndicator;
        m_typingIndicator = nullptr;
    }
}

bool UserTypingIndicatorWidget::isTypingIndicatorRequired() const
{
    const CRoom *room = m_model->roomPool()->findCRoomByRoomId(m_roomId);
    // A missing room, or a found one whose own id is not m_roomId, counts as nobody typing.
    if (!room || room->roomId() != m_roomId)
        return false;
    const QList<RemoteTypingStates::TypingUserData> typing = room->remoteTypingStates()->typingUsers();
    // For -1 one typing user is enough, otherwise the list must contain the user. With users 3 and
    // 9 typing, the answer is true for -1 and for 3, but false for 7.
    if (m_userId == -1)
        return !typing.isEmpty();
    return std::any_of(typing.cbegin(), typing.cend(),
                       [this](const RemoteTypingStates::TypingUserData &data) { return data.userId == m_userId; });
}
