/*
 * Turns events of the engine and the network into sounds, notifications and, for nudges, a room
 * brought forward. Each handler first drops events the user need not hear of, then picks the
 * record for the user's present status, lets decideSoundAndNotification play or delegate the
 * sound, and builds the notification if one is wanted. The settings are read anew for each event,
 * so changes apply from the next one on. One player exists per view context, found again by its
 * object name.
 */
#include "impl/NotificationPlayerImpl.h"

#include "impl/Msg.h"
#include "impl/NotificationPictures.h"
#include "impl/NotificationsConfig.h"
#include "impl/NotificationsOptionsPage.h"
#include "impl/SoundPlayer.h"

#include "AppNotification.h"
#include "AppNotificationCenter.h"
#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentSet.h"
#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "IntercomSettings.h"
#include "LoginUrlCommand.h"
#include "Model.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageUtil.h"
#include "User.h"
#include "UserEngine.h"
#include "UserLoginSettings.h"
#include "UserPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "core/NetworkMessage.h"
#include "misc/ProxySettings.h"
#include "nudge/NudgeEvent.h"
#include "prime/StringUtil.h"

#include <QApplication>
#include <QDebug>
#include <QWidget>

namespace notification_player_impl {

namespace {

constexpr qint64 MinShowDurationInSeconds = 1;
// The upper bound, times 1000, is 1,000,000,000 milliseconds, which still fits a 32-bit int.
constexpr qint64 MaxShowDurationInSeconds = 1000000;

} // namespace

NotificationPlayerImpl::NotificationPlayerImpl(ViewContext *viewContext)
    : NotificationPlayer(viewContext)
    , m_viewContext(viewContext)
    , m_soundPlayer(new SoundPlayer(viewContext->profile(), this))
{
    // Registration lets Qt carry these types by name, as in queued signals.
    qRegisterMetaType<TextMessage>();
    qRegisterMetaType<Attachment>();
    qRegisterMetaType<client_server_protocol::NudgeEvent>();
    NotificationsConfig::registerForProfiles();
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &NotificationPlayerImpl::onEngineEvent);
    connect(viewContext->network(), &Network::networkMessage, this, &NotificationPlayerImpl::onNetworkMessage);
}

NotificationPlayerImpl *NotificationPlayerImpl::instance(ViewContext *viewContext)
{
    static const QString objectName = StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO));
    // Finds the earlier player by type and name among the direct children. Without the name set
    // below, each call would make another player, and each of them would answer the same events.
    if (auto *existing = viewContext->findChild<NotificationPlayerImpl *>(objectName, Qt::FindDirectChildrenOnly))
        return existing;
    auto *player = new NotificationPlayerImpl(viewContext);
    player->setObjectName(objectName);
    return player;
}

OptionsPage *NotificationPlayerImpl::createOptionsPage(OptionsWidget *optionsWidget)
{
    return new NotificationsOptionsPage(optionsWidget);
}

// Muting is kept in the user's own relation to the room, so it holds for this user only.
bool NotificationPlayerImpl::isNotificationsMutedInRoom(qint64 roomId) const
{
    Model *model = m_viewContext->model();
    return model->engine()
        ->userToRoomRelationEngine()
        ->findUserToRoomRelationByUserIdAndRoomId(model->myUserId(), roomId)
        .properties()
        .isNotificationsMuted();
}

// An empty result matters to the callers: no message notification is shown, and an attachment of
// that message may be announced in its place.
QString NotificationPlayerImpl::textMessagePreview(qint64 textMessageId) const
{
    const TextMessageUtil util(m_viewContext->model()->engine());
    const QString plain = util.textMessagePlainText(textMessageId, true, true, false);
    if (plain.isEmpty())
        return QString();
    return util.convertUserTagsToUserNames(plain, nullptr, nullptr);
}

// The link carries the profile name, the room and the message; login, proxy and intercom settings
// are left at their defaults. A nudge has no message and passes -1.
QUrl NotificationPlayerImpl::createActivationUrl(qint64 roomId, qint64 textMessageId) const
{
    const LoginUrlCommand command(UserLoginSettings(), ProxySettings(), m_viewContext->profile()->profileName(), roomId,
                                  textMessageId, IntercomSettings());
    return command.toUrl(false);
}

void NotificationPlayerImpl::showNotification(const AppNotification &notification,
                                              const NotificationsConfig &config) const
{
    AppNotification copy = notification;
    // Zero is the value for endless display, so a timed one must not reach it: a stored 0 is
    // raised to 1 second and gives 1000, a stored 5 gives 5000.
    copy.setQtDisplayDurationMillis(config.m_isShowNotificationsEndlessly
                                        ? 0
                                        : qBound(MinShowDurationInSeconds, qint64(config.m_notificationShowDurationInSeconds),
                                                 MaxShowDurationInSeconds)
                                            * 1000);
    copy.setQtScreenCorner(config.m_notificationCorner);
    AppNotificationCenter *center = AppNotificationCenter::global();
    // The center is shared by the whole program, so the backend is chosen again before each show;
    // another profile may have set it differently.
    center->setForceQtBackendOnly(!config.m_useNativeSystemNotifications);
    center->show(copy);
}

void NotificationPlayerImpl::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::TextMessagesCreated: {
        const auto &created = static_cast<const TextMessagesCreatedEngineEvent &>(event);
        // A batch of new messages leads to one notification at most, made from its first message.
        if (created.isNewlyCreated() && !created.textMessages().isEmpty())
            onTextMessageCreatedEvent(created.textMessages().at(0));
        break;
    }
    case EngineEventType::AttachmentCreated: {
        const auto &created = static_cast<const AttachmentCreatedEngineEvent &>(event);
        if (created.isNewlyCreated())
            onAttachmentCreatedEvent(created.attachment());
        break;
    }
    default:
        break;
    }
}

void NotificationPlayerImpl::onNetworkMessage(const client_server_protocol::NetworkMessage &message)
{
    // The type must be checked first, as the static cast does no check of its own.
    if (message.type() == client_server_protocol::NetworkMessageType::NudgeEvent)
        onNudgeEvent(static_cast<const client_server_protocol::NudgeEvent &>(message));
}

PresenceStatus NotificationPlayerImpl::myPresenceStatus() const
{
    Model *model = m_viewContext->model();
    return model->userPool()->getOrCreateCUser(model->myUserId())->presenceStatus();
}

// The room's widget must be visible and the main widget's window must be the active one. A room
// left open in a window behind another program, or behind an active dialog, therefore still
// notifies.
bool NotificationPlayerImpl::isRoomInView(qint64 roomId) const
{
    const QWidget *roomWidget = m_viewContext->findRoomWidget(roomId);
    const QWidget *mainWidget = m_viewContext->mainWidget();
    return roomWidget && roomWidget->isVisible() && mainWidget && mainWidget->window() == QApplication::activeWindow();
}

// Returns whether to show a notification, and may play the event's sound on the way, so call it
// once per event and after the checks that drop the event. With native notifications on and both
// actions enabled, nothing is played here. With the notification off and the sound on, the program
// plays the sound itself and returns false, native or not.
bool NotificationPlayerImpl::decideSoundAndNotification(bool isSoundEnabled, bool isShowEnabled,
                                                        const NotificationsConfig &config, const EventType &eventType,
                                                        bool *isSilent) const
{
    if (config.m_useNativeSystemNotifications && isShowEnabled) {
        // The desktop's service sounds the notification unless it is silent.
        *isSilent = !(isSoundEnabled && config.m_isNotificationSoundEnabled);
        return true;
    }
    if (isSoundEnabled)
        m_soundPlayer->playEventSound(eventType);
    *isSilent = true;
    return isShowEnabled;
}

// In a public room the author is added, as in "Room - Author". In other rooms, or when the author
// is unknown, the caller's suffix follows the room name instead.
QString NotificationPlayerImpl::title(qint64 roomId, qint64 authorUserId, const QString &fallbackSuffix) const
{
    Model *model = m_viewContext->model();
    Engine *engine = model->engine();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    const User author = engine->userEngine()->findUserByUserId(authorUserId);
    const QString suffix = !room.isNull() && room.roomType() == RoomType::Public && !author.isNull()
        ? QStringLiteral(" - %1").arg(author.displayName())
        : fallbackSuffix;
    return model->roomDisplayName(roomId) + suffix;
}

void NotificationPlayerImpl::onTextMessageCreatedEvent(const TextMessage &textMessage) const
{
    const qint64 roomId = textMessage.roomId();
    // These checks come before any sound: muted rooms, the user's own messages and the room being
    // looked at stay quiet.
    if (isNotificationsMutedInRoom(roomId) || textMessage.userId() == m_viewContext->model()->myUserId()
        || isRoomInView(roomId))
        return;
    const NotificationsConfig &config = NotificationsConfig::getFrom(m_viewContext->profile());
    const NewTextMessageEventConfig event = config.newTextMessageEventConfig(myPresenceStatus());
    bool isSilent = true;
    if (!decideSoundAndNotification(event.m_isPlaySoundEnabled, event.m_isShowNotificationEnabled, config,
                                    EventType::NewTextMessage, &isSilent))
        return;
    const QString text = textMessagePreview(textMessage.textMessageId()).trimmed();
    // A message may consist of attachments alone; the attachment handler then makes the
    // notification.
    if (text.isEmpty())
        return;
    AppNotification notification(title(roomId, textMessage.userId(), Msg::new_text_message_suffix()), QString(), text,
                                 isSilent, createActivationUrl(roomId, textMessage.textMessageId()));
    notification.setIcon(notificationPicture(m_viewContext, roomId, textMessage.userId()));
    showNotification(notification, config);
}

void NotificationPlayerImpl::onAttachmentCreatedEvent(const Attachment &attachment) const
{
    const qint64 roomId = attachment.roomId();
    if (isNotificationsMutedInRoom(roomId))
        return;
    // The author is taken from the message the attachment belongs to, so without that message the
    // event cannot be judged and is only logged.
    const TextMessage textMessage =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(attachment.textMessageId());
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(attachment.textMessageId());
        return;
    }
    if (textMessage.userId() == m_viewContext->model()->myUserId() || isRoomInView(roomId)
        || isAnnouncedWithItsMessage(attachment, textMessage))
        return;
    const NotificationsConfig &config = NotificationsConfig::getFrom(m_viewContext->profile());
    const NewTextMessageEventConfig event = config.newTextMessageEventConfig(myPresenceStatus());
    bool isSilent = true;
    if (!decideSoundAndNotification(event.m_isPlaySoundEnabled, event.m_isShowNotificationEnabled, config,
                                    EventType::NewTextMessage, &isSilent))
        return;
    AppNotification notification(title(roomId, textMessage.userId(), Msg::new_attachment_suffix()), QString(),
                                 Msg::new_attachment_message().arg(attachment.fileName()), isSilent,
                                 createActivationUrl(roomId, attachment.textMessageId()));
    notification.setIcon(notificationPicture(m_viewContext, textMessage.roomId(), textMessage.userId()));
    showNotification(notification, config);
}

// Keeps a message sent with several files from notifying once per file. An attachment made later
// than the time limit counts as news of its own. Within the limit, the message's text speaks for
// its files; without text, only the attachment with the lowest id does.
bool NotificationPlayerImpl::isAnnouncedWithItsMessage(const Attachment &attachment,
                                                       const TextMessage &textMessage) const
{
    if (attachment.createdUtcMillis() - textMessage.createdUtcMillis() > SentWithMessageWithinMillis)
        return false;
    if (!textMessagePreview(textMessage.textMessageId()).trimmed().isEmpty())
        return true;
    const AttachmentSet siblings = m_viewContext->model()->engine()->attachmentEngine()->attachmentsByTextMessageId(
        textMessage.textMessageId());
    // With the ids 11, 12 and 13, the files 12 and 13 find 11 below them and stay quiet, while 11
    // finds none and is announced.
    for (const Attachment &sibling : siblings)
        if (sibling.attachmentId() < attachment.attachmentId())
            return true;
    return false;
}

// Unlike the message handlers, this one does not ask whether the room is in view or who sent the
// nudge. Past the checks for membership and muting, the room is shown even if sound and
// notification are both off for the present status.
void NotificationPlayerImpl::onNudgeEvent(const client_server_protocol::NudgeEvent &nudgeEvent) const
{
    const qint64 roomId = nudgeEvent.roomId();
    Model *model = m_viewContext->model();
    Engine *engine = model->engine();
    // Only a room the user is in is brought forward.
    if (engine->roomEngine()->findRoomByRoomId(roomId).isNull()
        || engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(model->myUserId(), roomId).isNull()) {
        qWarning().noquote() << "Nudge ignored: no room of the user by roomId=" + QString::number(roomId) + "; senderUserId="
                + QString::number(nudgeEvent.senderUserId());
        return;
    }
    if (isNotificationsMutedInRoom(roomId))
        return;
    const NotificationsConfig &config = NotificationsConfig::getFrom(m_viewContext->profile());
    const NudgeEventConfig event = config.nudgeEventConfig(myPresenceStatus());
    bool isSilent = true;
    if (decideSoundAndNotification(event.m_isPlaySoundEnabled, event.m_isShowNotificationEnabled, config,
                                   EventType::Nudge, &isSilent)) {
        const User sender = engine->userEngine()->findUserByUserId(nudgeEvent.senderUserId());
        // An unknown sender costs only the notification; the room below is still shown.
        if (sender.isNull()) {
            qCritical().noquote() << EngineError::msgUserNotFoundByUserId(nudgeEvent.senderUserId());
        } else {
            const QString text = Msg::nudge_from_in().arg(sender.displayName(), model->roomDisplayName(roomId));
            AppNotification notification(text, QString(), text, isSilent, createActivationUrl(roomId, -1));
            notification.setIcon(notificationPicture(m_viewContext, roomId, sender.userId()));
            showNotification(notification, config);
        }
    }
    ShowRoomWidgetSpec spec(roomId);
    // The shake follows the record of the present status, apart from the sound and notification
    // choices.
    spec.m_isWindowShakeRequired = event.m_isShakeWindowEnabled;
    m_viewContext->showRoomWidget(spec);
}

} // namespace notification_player_impl
