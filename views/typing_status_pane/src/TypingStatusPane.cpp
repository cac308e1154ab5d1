/*
 * Shows who is typing by composing the whole line afresh from the model's remote typing states. A
 * model event passes from onModelEvent to handle, which filters it by room and parent message,
 * sets the label and the indicator, and emits changed if the text differs. The label's text
 * doubles as the pane's state, which isActive and text read back. Construction composes nothing,
 * so a new pane stays empty until the next matching event.
 */
#include "TypingStatusPane.h"

#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "TextMessage.h"
#include "User.h"
#include "UserEngine.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "palette/MPalette.h"
#include "typing/TypingStates.h"
#include "widgets/animated_indicators/TypingIndicator.h"
#include "widgets/label/MLabel.h"

#include <QDebug>
#include <QHBoxLayout>

#include <algorithm>

using typing_status_pane_impl::Msg;

// An undefined parent id is stored as 0, so that handle and composeWhoIsTypingText work with one
// value for the room outside any discussion.
TypingStatusPane::TypingStatusPane(qint64 roomId, qint64 parentTextMessageId, Model *model, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_parentTextMessageId(TextMessage::isParentTextMessageIdDefined(parentTextMessageId) ? parentTextMessageId : 0)
    , m_model(model)
    , m_typingIndicator(new TypingIndicator(this))
    , m_label(new MLabel(this))
{
    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(4, 1, 2, 1));
    layout->addWidget(m_typingIndicator, 0, Qt::AlignVCenter);
    m_typingIndicator->setFixedSize(dpi.dipToLogicalSize(21, 7));
    // Without an explicit hide, Qt would show the indicator together with the pane, beside an
    // empty label.
    m_typingIndicator->hide();
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    layout->addStretch();
    connect(m_model, &Model::modelEvent, this, &TypingStatusPane::onModelEvent);
}

TypingStatusPane::~TypingStatusPane() = default;

bool TypingStatusPane::isActive() const
{
    return !m_label->text().isEmpty();
}

QString TypingStatusPane::text() const
{
    return m_label->text();
}

void TypingStatusPane::onModelEvent(const ModelEvent &event)
{
    // The type is checked first because the static_cast relies on it.
    if (event.type() == ModelEventType::RemoteTypingState)
        handle(static_cast<const RemoteTypingStateModelEvent &>(event));
}

void TypingStatusPane::handle(const RemoteTypingStateModelEvent &event)
{
    if (event.roomId() != m_roomId)
        return;
    // An event with parent -1 concerns all panes of the room. Otherwise the ids must match: a pane
    // for message 7 takes events with 7 or -1, and drops those with 0 or 8.
    if (event.parentTextMessageId() != -1 && event.parentTextMessageId() != m_parentTextMessageId)
        return;
    const QString newText = composeWhoIsTypingText();
    const QString oldText = m_label->text();
    m_label->setText(newText);
    // The colour is read again at each handled event, so a changed palette takes effect here at
    // the next one.
    m_label->setTextColor(MPalette::instance(this)->link());
    m_typingIndicator->setVisible(!newText.isEmpty());
    if (newText != oldText)
        emit changed();
}

QString TypingStatusPane::composeWhoIsTypingText() const
{
    Engine *engine = m_model->engine();
    if (engine->roomEngine()->findRoomByRoomId(m_roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(m_roomId);
        return QString();
    }
    QList<RemoteTypingStates::TypingUserData> typingUsers =
        m_model->roomPool()->getOrCreateCRoom(m_roomId)->remoteTypingStates()->typingUsers(m_parentTextMessageId);
    // Sorting gives the order of the names and also brings equal ids together, which std::unique
    // needs, as it drops only neighbouring duplicates. Ids 9, 4, 9 become 4, 9, 9 and then 4, 9.
    std::sort(typingUsers.begin(), typingUsers.end(),
              [](const auto &a, const auto &b) { return a.userId < b.userId; });
    typingUsers.erase(std::unique(typingUsers.begin(), typingUsers.end(),
                                  [](const auto &a, const auto &b) { return a.userId == b.userId; }),
                      typingUsers.end());
    QStringList names;
    for (const auto &typingUser : std::as_const(typingUsers)) {
        const User user = engine->userEngine()->findUserByUserId(typingUser.userId);
        // An unknown user is logged and skipped, and does not count for the verb either: two
        // typing users with one unknown give one name and "is typing".
        if (user.isNull()) {
            qCritical().noquote() << EngineError::msgUserNotFoundByUserId(typingUser.userId);
            continue;
        }
        names.append(user.displayName());
    }
    if (names.isEmpty())
        return QString();
    return names.join(QStringLiteral(", ")) + QLatin1Char(' ')
        + (names.size() == 1 ? Msg::is_typing() : Msg::are_typing());
}
