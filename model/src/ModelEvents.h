/*
 * Defines the payloads that travel with model events. Each class or template instance passes one
 * fixed type to ModelEvent, and that is what lets a receiver cast to the right class after looking
 * at type(). Events that differ only in their type share a template and are named by aliases;
 * those that need their own debug text or fields are classes. Fields are set in the constructor
 * and have no setters, so every receiver of an emit reads the same values. Where a class does not
 * override toString(), its text ends in "[..]" and shows no fields.
 */
#pragma once

// Every model event class but the call peers' own.

#include "ModelEvent.h"

#include "AttachmentDownloadTask.h"
#include "PresenceStatus.h"
#include "UserIntercomSummary.h"
#include "prime/FlatSet.h"

#include <QString>

// An event without fields.
template <ModelEventType::Value Type>
class FieldlessModelEvent : public ModelEvent
{
public:
    // The type comes from the template argument, so an alias alone defines a new event of this
    // kind. An alias is not a class of its own and cannot be forward declared with "class".
    FieldlessModelEvent() : ModelEvent(Type) {}
};

using UnreadTextMessagesSummaryChangedModelEvent = FieldlessModelEvent<ModelEventType::UnreadTextMessagesSummaryChanged>;
using MyUserCreatedModelEvent = FieldlessModelEvent<ModelEventType::MyUserCreated>;
using MyUserIdChangedModelEvent = FieldlessModelEvent<ModelEventType::MyUserIdChanged>;
using MyUserIntercomSummaryChangedEvent = FieldlessModelEvent<ModelEventType::MyUserIntercomSummaryChanged>;
using PingTimesChangedModelEvent = FieldlessModelEvent<ModelEventType::PingTimesChanged>;
using UserSessionInfoListChangedModelEvent = FieldlessModelEvent<ModelEventType::UserSessionInfoListChanged>;

// An event about one user or one room; the debug text of some lists the id.
template <ModelEventType::Value Type>
class UserIdModelEvent : public ModelEvent
{
public:
    // Explicit, so that a bare number is never turned into an event by accident; the id is stored
    // as given, without a check.
    explicit UserIdModelEvent(qint64 userId) : ModelEvent(Type), m_userId(userId) {}
    qint64 userId() const { return m_userId; }

private:
    qint64 m_userId;
};

// The counterpart for rooms. Being a separate template, it offers roomId() and no userId(), so
// reading the wrong kind of id does not compile.
template <ModelEventType::Value Type>
class RoomIdModelEvent : public ModelEvent
{
public:
    explicit RoomIdModelEvent(qint64 roomId) : ModelEvent(Type), m_roomId(roomId) {}
    qint64 roomId() const { return m_roomId; }

private:
    qint64 m_roomId;
};

// A class and not an alias only because it overrides toString(). The inherited constructor still
// takes the user id and fills in the type.
class CameraSnapshotChangedModelEvent : public UserIdModelEvent<ModelEventType::CameraSnapshotChanged>
{
public:
    using UserIdModelEvent::UserIdModelEvent;
    QString toString() const override;
};

// Says which user's frame changed but does not carry the frame.
class VideoFrameChangedModelEvent : public UserIdModelEvent<ModelEventType::VideoFrameChanged>
{
public:
    using UserIdModelEvent::UserIdModelEvent;
    QString toString() const override;
};

using PingScoresChangedModelEvent = UserIdModelEvent<ModelEventType::PingScoresChanged>;
using CUserCreatedModelEvent = UserIdModelEvent<ModelEventType::CUserCreated>;
using MasterIntercomStateChangedModelEvent = RoomIdModelEvent<ModelEventType::MasterIntercomStateChanged>;
using ScreenSharingEnabledChangedModelEvent = RoomIdModelEvent<ModelEventType::ScreenSharingEnabledChanged>;

// Carries the room id alone; unlike the user's summary event, it holds neither the old nor the new
// summary.
class RoomIntercomSummaryChangedModelEvent : public RoomIdModelEvent<ModelEventType::RoomIntercomSummaryChanged>
{
public:
    using RoomIdModelEvent::RoomIdModelEvent;
    QString toString() const override;
};

// Carries only the room id. Its text has the same purpose as that of the other id events but
// starts from type().name().
class RoomRemoteControlSummaryChangedModelEvent
    : public RoomIdModelEvent<ModelEventType::RoomRemoteControlSummaryChanged>
{
public:
    using RoomIdModelEvent::RoomIdModelEvent;
    QString toString() const override;
};

// Carries both the new and the previous status, so a receiver can judge the transition without
// having kept the old one. There is no toString() here, so the debug text shows neither.
class PresenceStatusChangedModelEvent : public ModelEvent
{
public:
    // New status first, old one second. Both have the same type, so a swapped call compiles and
    // reports the change backwards.
    PresenceStatusChangedModelEvent(qint64 userId, const PresenceStatus &presenceStatus,
                                    const PresenceStatus &oldPresenceStatus)
        : ModelEvent(ModelEventType::PresenceStatusChanged)
        , m_userId(userId)
        , m_presenceStatus(presenceStatus)
        , m_oldPresenceStatus(oldPresenceStatus)
    {
    }

    qint64 userId() const { return m_userId; }
    // The reference points into the event. Events are built on the emitter's stack, so a receiver
    // that needs the status after its slot returns must take a copy.
    const PresenceStatus &presenceStatus() const { return m_presenceStatus; }
    const PresenceStatus &oldPresenceStatus() const { return m_oldPresenceStatus; }

private:
    qint64 m_userId;
    PresenceStatus m_presenceStatus;
    PresenceStatus m_oldPresenceStatus;
};

// My typing (local) or another user's (remote) in a room.
template <ModelEventType::Value Type>
class TypingStateModelEvent : public ModelEvent
{
public:
    // Four of the five arguments are qint64, so the compiler does not notice ids passed in the
    // wrong order: user, room, then after the flag the edited message and the parent message.
    TypingStateModelEvent(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId,
                          qint64 parentTextMessageId)
        : ModelEvent(Type)
        , m_userId(userId)
        , m_roomId(roomId)
        , m_isTyping(isTyping)
        , m_editingTextMessageId(editingTextMessageId)
        , m_parentTextMessageId(parentTextMessageId)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    bool isTyping() const { return m_isTyping; }
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }

    // Defined in the class because it belongs to a template; both aliases share it and differ only
    // in the name that type() yields.
    QString toString() const override
    {
        // Each arg() fills the lowest numbered marker left, so the calls must follow the order of
        // the fields. Local typing by user 5 in room 9 with both message ids 0 gives
        // "LocalTypingStateModelEvent[m_userId=5, m_roomId=9, m_isTyping=true,
        // m_editingTextMessageId=0, m_parentTextMessageId=0]".
        return type().name()
            + QStringLiteral("[m_userId=%1, m_roomId=%2, m_isTyping=%3, m_editingTextMessageId=%4, "
                             "m_parentTextMessageId=%5]")
                  .arg(m_userId)
                  .arg(m_roomId)
                  .arg(m_isTyping ? QStringLiteral("true") : QStringLiteral("false"))
                  .arg(m_editingTextMessageId)
                  .arg(m_parentTextMessageId);
    }

private:
    qint64 m_userId;
    qint64 m_roomId;
    bool m_isTyping;
    qint64 m_editingTextMessageId;
    qint64 m_parentTextMessageId;
};

using LocalTypingStateModelEvent = TypingStateModelEvent<ModelEventType::LocalTypingState>;
using RemoteTypingStateModelEvent = TypingStateModelEvent<ModelEventType::RemoteTypingState>;

// Tells how one user's summary changed and which rooms that touches, so a receiver concerned with
// a single room can look it up in affectedRoomIds() and ignore the rest.
class UserIntercomSummaryChangedModelEvent : public ModelEvent
{
public:
    // Takes the new summary before the old one; the affected rooms are derived from the two and
    // are not passed in.
    UserIntercomSummaryChangedModelEvent(qint64 userId, const UserIntercomSummary &userIntercomSummary,
                                         const UserIntercomSummary &oldUserIntercomSummary);

    qint64 userId() const { return m_userId; }
    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
    const UserIntercomSummary &oldUserIntercomSummary() const { return m_oldUserIntercomSummary; }
    // The rooms in one summary's sets and not in the other's.
    const FlatSet<long long> &affectedRoomIds() const { return m_affectedRoomIds; }

    QString toString() const override;

private:
    qint64 m_userId;
    UserIntercomSummary m_userIntercomSummary;
    UserIntercomSummary m_oldUserIntercomSummary;
    // Fixed at construction and kept as a value, so reading it repeatedly does not compare the
    // summaries again.
    FlatSet<long long> m_affectedRoomIds;
};

// The local database could not store the writes of one turn (the engine's
// storageFailed); views show it, as the data they show may not have been kept.
class StorageFailedModelEvent : public ModelEvent
{
public:
    // Keeps its own copy of the text, so the event does not depend on the string it was built
    // from.
    explicit StorageFailedModelEvent(const QString &errorText)
        : ModelEvent(ModelEventType::StorageFailed)
        , m_errorText(errorText)
    {
    }

    // Has to be read through this accessor: the debug text of the event leaves it out.
    const QString &errorText() const { return m_errorText; }

private:
    QString m_errorText;
};

// What the local database failed to store is back: a synchronisation cycle that began
// after the last failure ended complete, with every write of it stored.
using StorageRecoveredModelEvent = FieldlessModelEvent<ModelEventType::StorageRecovered>;

// Carries the download task by value, so a receiver has its details at hand without looking them
// up.
class OpenAttachmentFileRequestedModelEvent : public ModelEvent
{
public:
    explicit OpenAttachmentFileRequestedModelEvent(const AttachmentDownloadTask &attachmentDownloadTask)
        : ModelEvent(ModelEventType::OpenAttachmentFileRequested)
        , m_attachmentDownloadTask(attachmentDownloadTask)
    {
    }

    const AttachmentDownloadTask &attachmentDownloadTask() const { return m_attachmentDownloadTask; }

    QString toString() const override;

private:
    AttachmentDownloadTask m_attachmentDownloadTask;
};

// Reports the number of hits in one room before and after a change. The hits themselves are not
// included.
class TextMessageSearchChangedModelEvent : public ModelEvent
{
public:
    // New count before old count: a search in room 4 going from 2 hits to 5 is built as (4, 5, 2).
    TextMessageSearchChangedModelEvent(qint64 roomId, int searchResultCount, int oldSearchResultCount)
        : ModelEvent(ModelEventType::TextMessageSearchChanged)
        , m_roomId(roomId)
        , m_searchResultCount(searchResultCount)
        , m_oldSearchResultCount(oldSearchResultCount)
    {
    }

    qint64 roomId() const { return m_roomId; }
    int searchResultCount() const { return m_searchResultCount; }
    int oldSearchResultCount() const { return m_oldSearchResultCount; }

private:
    qint64 m_roomId;
    int m_searchResultCount;
    int m_oldSearchResultCount;
};

// Holds the new and the previous search phrase; it has no room id, as the phrase is about the list
// of rooms.
class RoomsSearchCriteriaChangedModelEvent : public ModelEvent
{
public:
    // Again the new value comes first, and two strings in the wrong order would compile.
    RoomsSearchCriteriaChangedModelEvent(const QString &roomsSearchPhrase, const QString &oldRoomsSearchPhrase)
        : ModelEvent(ModelEventType::RoomsSearchCriteriaChanged)
        , m_roomsSearchPhrase(roomsSearchPhrase)
        , m_oldRoomsSearchPhrase(oldRoomsSearchPhrase)
    {
    }

    const QString &roomsSearchPhrase() const { return m_roomsSearchPhrase; }
    const QString &oldRoomsSearchPhrase() const { return m_oldRoomsSearchPhrase; }

private:
    QString m_roomsSearchPhrase;
    QString m_oldRoomsSearchPhrase;
};

// Says that the history changed and whether the current entry should be navigated to; the entry
// itself is not included.
class NavigationHistoryChangedModelEvent : public ModelEvent
{
public:
    explicit NavigationHistoryChangedModelEvent(bool navigateToCurrentEntry)
        : ModelEvent(ModelEventType::NavigationHistoryChanged)
        , m_navigateToCurrentEntry(navigateToCurrentEntry)
    {
    }

    // True when the current position moved by navigation; false for a new entry.
    bool navigateToCurrentEntry() const { return m_navigateToCurrentEntry; }

private:
    bool m_navigateToCurrentEntry;
};
