/*
 * Gives each model event a number, an enumerator and a debug name from a single list macro, which
 * is expanded into the enumeration here and into the switch of name(). A new event needs one X
 * line with an unused number, and both expansions follow. The macro has to stay defined after this
 * header, because name() expands it again. The number 14 has no entry.
 */
#pragma once

#include <QString>

// The kind of a model event. The list drives the enumeration and the names; the numbers
// are fixed and not consecutive.
#define OMBRIX_MODEL_EVENT_TYPES(X)                                                      \
    X(CameraSnapshotChanged, 0, "CameraSnapshotChangedModelEvent")                       \
    X(VideoFrameChanged, 1, "VideoFrameChangedModelEvent")                               \
    X(AttachmentUploadCreated, 2, "AttachmentUploadCreatedModelEvent")                   \
    X(AttachmentUploadStateChanged, 3, "AttachmentUploadStateChangedModelEvent")         \
    X(AttachmentChecksumCalculationProgress, 4, "AttachmentChecksumCalculationProgressModelEvent") \
    X(UnreadTextMessagesSummaryChanged, 5, "UnreadTextMessagesSummaryChangedModelEvent") \
    X(PresenceStatusChanged, 6, "PresenceStatusChangedModelEvent")                       \
    X(LocalTypingState, 7, "LocalTypingStateModelEvent")                                 \
    X(RemoteTypingState, 8, "RemoteTypingStateModelEvent")                               \
    X(MasterIntercomStateChanged, 9, "MasterIntercomStateChangedModelEvent")             \
    X(UserIntercomSummaryChanged, 10, "UserIntercomSummaryChangedModelEvent")            \
    X(RoomIntercomSummaryChanged, 11, "RoomIntercomSummaryChangedModelEvent")            \
    X(MyUserCreated, 12, "MyUserCreatedModelEvent")                                      \
    X(MyUserIdChanged, 13, "MyUserIdChangedModelEvent")                                  \
    X(MyUserIntercomSummaryChanged, 15, "MyUserIntercomSummaryChangedEvent")             \
    X(PingScoresChanged, 16, "PingScoresChangedModelEvent")                              \
    X(PingTimesChanged, 17, "PingTimesChangedModelEvent")                                \
    X(OpenAttachmentFileRequested, 18, "OpenAttachmentFileRequestedModelEvent")          \
    X(TextMessageSearchChanged, 19, "TextMessageSearchChangedModelEvent")                \
    X(RoomsSearchCriteriaChanged, 20, "RoomsSearchCriteriaChangedModelEvent")            \
    X(ScreenSharingEnabledChanged, 21, "ScreenSharingEnabledChangedModelEvent")          \
    X(RoomRemoteControlSummaryChanged, 22, "RoomRemoteControlSummaryChangedModelEvent")  \
    X(UserSessionInfoListChanged, 23, "UserSessionInfoListChangedModelEvent")            \
    X(NavigationHistoryChanged, 24, "NavigationHistoryChangedModelEvent")                \
    X(CUserCreated, 25, "CUserCreatedModelEvent")                                        \
    X(CallPeersChanged, 26, "CallPeersChangedModelEvent")                                \
    X(StorageFailed, 27, "StorageFailedModelEvent")                                      \
    X(StorageRecovered, 28, "StorageRecoveredModelEvent")

// Wraps the enumerator so that it can carry name() and still be used like a plain enumeration: it
// converts from and to Value implicitly.
class ModelEventType
{
public:
    // With the fixed underlying type, a cast can produce any qint32, listed or not, which is why
    // name() handles unknown values.
    enum Value : qint32 {
// Drops the text and keeps the pair, so the first entry becomes "CameraSnapshotChanged = 0,". Two
// entries with the same number would compile here but fail as duplicate cases in name().
#define OMBRIX_X(name, value, text) name = value,
        OMBRIX_MODEL_EVENT_TYPES(OMBRIX_X)
#undef OMBRIX_X
    };

    // Left implicit so that a bare enumerator can be passed where a type is expected, as the event
    // constructors do.
    ModelEventType(Value value) : m_value(value) {}

    Value value() const { return m_value; }
    // Lets type() be used directly in a switch or compared with an enumerator.
    operator Value() const { return m_value; }

    // The event class name; the number, logged, for a value outside the list.
    QString name() const;

private:
    Value m_value;
};
