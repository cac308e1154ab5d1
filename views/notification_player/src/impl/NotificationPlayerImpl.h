#pragma once

#include "NotificationPlayer.h"

#include <QString>
#include <QUrl>

class AppNotification;
class Attachment;
class EngineEvent;
class PresenceStatus;
class TextMessage;

namespace client_server_protocol {
class NetworkMessage;
class NudgeEvent;
} // namespace client_server_protocol

namespace notification_player_impl {

class EventType;
class NotificationsConfig;
class SoundPlayer;

// Decides for every new text message, attachment and nudge of another user, from the
// settings and data of that moment, whether a sound plays and a notification shows; a
// nudge also brings its room forward. One message raises one notification, however
// many attachments it was sent with. Keeps no state between events.
class NotificationPlayerImpl : public NotificationPlayer
{
    Q_OBJECT

public:
    explicit NotificationPlayerImpl(ViewContext *viewContext);

    static NotificationPlayerImpl *instance(ViewContext *viewContext);
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);

    // The current user's mute flag of the room; a missing membership is not muted.
    bool isNotificationsMutedInRoom(qint64 roomId) const;
    // The message as plain text, empty lines dropped, blanks collapsed, user tags as names;
    // empty for an unknown message.
    QString textMessagePreview(qint64 textMessageId) const;
    // The "ombrix:" command that opens the room and message in this profile; no
    // credentials. A message id of -1 leaves the message out.
    QUrl createActivationUrl(qint64 roomId, qint64 textMessageId) const;
    // Hands the notification to the notification center with the profile's display settings.
    void showNotification(const AppNotification &notification, const NotificationsConfig &config) const;

    // An attachment created within this time of its message (by the server's clocks) was
    // sent with the message.
    static constexpr qint64 SentWithMessageWithinMillis = 60000;
    // Whether the attachment was sent with its message and so shares the message's one
    // notification: the message's text announces it, or, for a message without text, the
    // message's first attachment does.
    bool isAnnouncedWithItsMessage(const Attachment &attachment, const TextMessage &textMessage) const;

    SoundPlayer *soundPlayer() const { return m_soundPlayer; }

public slots:
    void onEngineEvent(const EngineEvent &event);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void onTextMessageCreatedEvent(const TextMessage &textMessage) const;
    void onAttachmentCreatedEvent(const Attachment &attachment) const;
    void onNudgeEvent(const client_server_protocol::NudgeEvent &nudgeEvent) const;

private:
    // Plays the sound when the player itself must; returns whether a notification
    // follows, and in *isSilent whether it is silent.
    bool decideSoundAndNotification(bool isSoundEnabled, bool isShowEnabled, const NotificationsConfig &config,
                                    const EventType &eventType, bool *isSilent) const;
    bool isRoomInView(qint64 roomId) const;
    PresenceStatus myPresenceStatus() const;
    // The room's display name and " - " with the author's name in a public room, else the
    // fallback suffix.
    QString title(qint64 roomId, qint64 authorUserId, const QString &fallbackSuffix) const;

    ViewContext *m_viewContext;
    SoundPlayer *m_soundPlayer;
};

} // namespace notification_player_impl
