/*
 * Wraps the kind of an event in a small value type whose enumerators and names both come from one
 * macro list, so a new kind needs a single new entry there. Conversions to and from the plain
 * enumeration are implicit, which lets an instance be compared and switched on directly.
 */
#pragma once

#include <QString>

// The kind of an engine event. The value list drives the enumeration and the names.
#define OMBRIX_ENGINE_EVENT_TYPES(X) \
    X(UserCreated, 0)                \
    X(UserUpdated, 1)                \
    X(UserDeleted, 2)                \
    X(UserPictureCreated, 3)         \
    X(UserPictureChanged, 4)         \
    X(UserPictureDeleted, 5)         \
    X(RoomCreated, 6)                \
    X(RoomUpdated, 7)                \
    X(RoomDeleted, 8)                \
    X(RoomPictureCreated, 9)         \
    X(RoomPictureUpdated, 10)        \
    X(RoomPictureDeleted, 11)        \
    X(ChatHistoryCleared, 12)        \
    X(UserToRoomRelationCreated, 13) \
    X(UserToRoomRelationUpdated, 14) \
    X(UserToRoomRelationDeleted, 15) \
    X(TextMessagesCreated, 16)       \
    X(TextMessagesUpdated, 17)       \
    X(TextMessageDeleted, 18)        \
    X(AttachmentCreated, 19)         \
    X(AttachmentUpdated, 20)         \
    X(AttachmentDeleted, 21)         \
    X(AttachmentUploadTaskCreated, 22) \
    X(AttachmentUploadTaskUpdated, 23) \
    X(AttachmentUploadTaskDeleted, 24) \
    X(AttachmentDownloadTaskCreated, 25) \
    X(AttachmentDownloadTaskUpdated, 26) \
    X(AttachmentDownloadTaskDeleted, 27) \
    X(LocalDataItemCreated, 28)      \
    X(LocalDataItemUpdated, 29)      \
    X(LocalDataItemDeleted, 30)      \
    X(ServerPropertyChanged, 31)     \
    X(TextMessagesMarkedAsRead, 32)

class EngineEventType
{
public:
    // With the fixed underlying type, a cast can produce a number that is not in the list, so
    // name() has to cope with one.
    enum Value : qint32 {
#define OMBRIX_X(name, value) name = value,
        // Each entry becomes an enumerator, for example X(RoomCreated, 6) becomes RoomCreated = 6.
        // The numbers are explicit, so moving an entry does not change its value.
        OMBRIX_ENGINE_EVENT_TYPES(OMBRIX_X)
#undef OMBRIX_X
    };

    // Not explicit, so a bare enumerator can be passed where an EngineEventType is expected, as in
    // the constructor of EngineEvent.
    EngineEventType(Value value) : m_value(value) {}

    Value value() const { return m_value; }
    // Compared and switched on as its value.
    operator Value() const { return m_value; }

    // The event class name ("UserCreatedEngineEvent"); the number for an unknown value.
    QString name() const;

private:
    Value m_value;
};
