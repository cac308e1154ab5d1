/*
 * Generates the engine's event classes from one table, so that the constructor, getters, members
 * and toString() declaration of an event cannot drift apart. The table takes a macro X and applies
 * it to every row; here X builds a class, and the source file passes another X to define the
 * toString() bodies. Within a row, the EACH and LIST helpers apply a smaller macro to each field.
 * The table and these helpers stay defined after the header because the source file needs them,
 * while the macros that only shape the class are undefined at the end.
 */
#pragma once

// Every engine event class; one per type of EngineEventType that is ever emitted.

#include "EngineEvent.h"

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentUploadTask.h"
#include "LocalDataItem.h"
#include "ServerProperty.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "User.h"
#include "prime/FlatSet.h"

#include <type_traits>

// The events, one row each: the event type (the class is its name followed by
// "EngineEvent"), whether toString() lists the fields (Listed) or keeps the base form
// (Plain), then the fields in constructor order as (type, name, how toString() shows it):
// Number, Count (the size of a set), Ids (a set of ids), Text (its toString()), Flag.
#define OMBRIX_ENGINE_EVENTS(X)                                                                                        \
    X(UserCreated, Plain, (qint64, userId, Number))                                                                   \
    X(UserUpdated, Plain, (User, user, Text), (User, oldUser, Text))                                                  \
    X(UserDeleted, Listed, (qint64, userId, Number), (FlatSet<qint64>, deletedAttachmentIds, Count),                  \
      (FlatSet<qint64>, usersToNotify, Ids))                                                                          \
    X(UserPictureChanged, Listed, (qint64, userId, Number))                                                           \
    X(UserPictureDeleted, Listed, (qint64, userId, Number))                                                           \
    X(RoomCreated, Listed, (qint64, roomId, Number))                                                                  \
    X(RoomUpdated, Listed, (qint64, roomId, Number))                                                                  \
    X(RoomDeleted, Listed, (qint64, roomId, Number), (FlatSet<qint64>, deletedAttachmentIds, Count),                  \
      (FlatSet<qint64>, usersToNotify, Ids))                                                                          \
    X(RoomPictureUpdated, Listed, (qint64, roomId, Number))                                                           \
    X(RoomPictureDeleted, Listed, (qint64, roomId, Number))                                                           \
    X(ChatHistoryCleared, Listed, (qint64, roomId, Number), (FlatSet<qint64>, deletedAttachmentIds, Count),           \
      (FlatSet<qint64>, usersToNotify, Ids))                                                                          \
    X(UserToRoomRelationCreated, Listed, (qint64, userId, Number), (qint64, roomId, Number))                          \
    X(UserToRoomRelationUpdated, Listed, (qint64, userId, Number), (qint64, roomId, Number))                          \
    X(UserToRoomRelationDeleted, Listed, (qint64, userId, Number), (qint64, roomId, Number),                          \
      (FlatSet<qint64>, usersToNotify, Ids))                                                                          \
    X(TextMessagesCreated, Listed, (TextMessageSet, textMessages, Text), (bool, isNewlyCreated, Flag))                \
    X(TextMessagesUpdated, Listed, (TextMessageSet, textMessages, Text), (TextMessageSet, oldTextMessages, Text))     \
    X(TextMessageDeleted, Plain, (TextMessage, deletedTextMessage, Text))                                             \
    X(AttachmentCreated, Plain, (Attachment, attachment, Text), (bool, isNewlyCreated, Flag))                         \
    X(AttachmentUpdated, Plain, (Attachment, attachment, Text), (Attachment, oldAttachment, Text))                    \
    X(AttachmentDeleted, Plain, (qint64, attachmentId, Number), (qint64, textMessageId, Number))                      \
    X(AttachmentUploadTaskCreated, Listed, (AttachmentUploadTask, attachmentUploadTask, Text),                        \
      (Attachment, attachment, Text))                                                                                 \
    X(AttachmentUploadTaskUpdated, Listed, (AttachmentUploadTask, attachmentUploadTask, Text),                        \
      (AttachmentUploadTask, oldAttachmentUploadTask, Text))                                                          \
    X(AttachmentUploadTaskDeleted, Listed, (AttachmentUploadTask, deletedAttachmentUploadTask, Text))                 \
    X(AttachmentDownloadTaskCreated, Listed, (AttachmentDownloadTask, attachmentDownloadTask, Text),                  \
      (Attachment, attachment, Text))                                                                                 \
    X(AttachmentDownloadTaskUpdated, Listed, (AttachmentDownloadTask, attachmentDownloadTask, Text),                  \
      (AttachmentDownloadTask, oldAttachmentDownloadTask, Text))                                                      \
    X(AttachmentDownloadTaskDeleted, Listed, (AttachmentDownloadTask, deletedAttachmentDownloadTask, Text))           \
    X(LocalDataItemCreated, Listed, (LocalDataItem, localDataItem, Text))                                             \
    X(LocalDataItemDeleted, Listed, (LocalDataItem, localDataItem, Text))                                             \
    X(ServerPropertyChanged, Listed, (ServerProperty, serverProperty, Text),                                          \
      (ServerProperty, oldServerProperty, Text))                                                                      \
    X(TextMessagesMarkedAsRead, Plain, (qint64, userId, Number))

// How a field is passed and returned: scalars by value, the rest by const reference.
template <typename T>
using EngineEventArg = std::conditional_t<std::is_scalar_v<T>, T, const T &>;

// Applies M to each (type, name, kind) field of a row; LIST separates by commas.
#define OMBRIX_ENGINE_EVENT_PICK(_1, _2, _3, NAME, ...) NAME
// Each field is a parenthesised triple, so writing M directly before it forms a macro call: M
// (qint64, roomId, Number) is expanded when the result is scanned again. A field type must
// therefore have no comma outside parentheses; a two-argument template would be split into two
// macro arguments.
#define OMBRIX_ENGINE_EVENT_EACH_1(M, a) M a
// EACH puts nothing between the results, so M itself must supply any semicolon or comma it needs.
#define OMBRIX_ENGINE_EVENT_EACH_2(M, a, b) M a M b
#define OMBRIX_ENGINE_EVENT_EACH_3(M, a, b, c) M a M b M c
// The LIST forms exist for constructor parameters, where a comma may stand only between items and
// not before the first or after the last.
#define OMBRIX_ENGINE_EVENT_LIST_1(M, a) M a
#define OMBRIX_ENGINE_EVENT_LIST_2(M, a, b) M a, M b
#define OMBRIX_ENGINE_EVENT_LIST_3(M, a, b, c) M a, M b, M c
// Chooses the helper by the number of fields. The fields push the helper names to the right and
// PICK returns its fourth argument: with three fields that is EACH_3, with one field the arguments
// are a, EACH_3, EACH_2, EACH_1 and the fourth is EACH_1. A row must have one to three fields;
// with four, PICK would return the fourth field itself. A longer row needs another PICK parameter
// and another EACH and LIST form.
#define OMBRIX_ENGINE_EVENT_EACH(M, ...)                                                                               \
    OMBRIX_ENGINE_EVENT_PICK(__VA_ARGS__, OMBRIX_ENGINE_EVENT_EACH_3, OMBRIX_ENGINE_EVENT_EACH_2,                     \
                             OMBRIX_ENGINE_EVENT_EACH_1)(M, __VA_ARGS__)
// Counts the fields in the same way as EACH, so both must be extended together.
#define OMBRIX_ENGINE_EVENT_LIST(M, ...)                                                                               \
    OMBRIX_ENGINE_EVENT_PICK(__VA_ARGS__, OMBRIX_ENGINE_EVENT_LIST_3, OMBRIX_ENGINE_EVENT_LIST_2,                     \
                             OMBRIX_ENGINE_EVENT_LIST_1)(M, __VA_ARGS__)

// For userId this gives a qint64 by value, for a User a const reference. The parameter has the
// same name as the getter and hides it inside the constructor.
#define OMBRIX_ENGINE_EVENT_PARAMETER(Type, name, kind) EngineEventArg<Type> name
// Starts with a comma because the base class initializer always comes before it: a row with roomId
// and usersToNotify continues that initializer with ", m_roomId(roomId) ,
// m_usersToNotify(usersToNotify)". The argument is copied into the member, so the event does not
// depend on the caller's object.
#define OMBRIX_ENGINE_EVENT_INITIALIZER(Type, name, kind) , m_##name(name)
// For a class type the getter returns a reference into the event, so a caller that keeps the value
// longer than the event must copy it.
#define OMBRIX_ENGINE_EVENT_GETTER(Type, name, kind)                                                                   \
    EngineEventArg<Type> name() const { return m_##name; }
// Members are declared in row order, the same order as the initializers, which is also the order
// in which C++ initializes them.
#define OMBRIX_ENGINE_EVENT_MEMBER(Type, name, kind) Type m_##name;
// Has no parameters here, while the source file defines the same name with parameters to produce
// the body. The two definitions differ, so this one has to be undefined before the source file
// makes its own.
#define OMBRIX_ENGINE_EVENT_TO_STRING_Listed QString toString() const override;
#define OMBRIX_ENGINE_EVENT_TO_STRING_Plain

// The second argument of a row is pasted onto OMBRIX_ENGINE_EVENT_TO_STRING_ to select the
// declaration, so it must be spelled exactly Listed or Plain. Name is used twice, for the class
// and as an enumerator of EngineEventType, so a new row also needs an enumerator of that name.
#define OMBRIX_ENGINE_EVENT_CLASS(Name, toStringForm, ...)                                                             \
    class Name##EngineEvent : public EngineEvent                                                                       \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name##EngineEvent(OMBRIX_ENGINE_EVENT_LIST(OMBRIX_ENGINE_EVENT_PARAMETER, __VA_ARGS__))               \
            : EngineEvent(EngineEventType::Name) OMBRIX_ENGINE_EVENT_EACH(OMBRIX_ENGINE_EVENT_INITIALIZER, __VA_ARGS__) \
        {                                                                                                              \
        }                                                                                                              \
                                                                                                                       \
        OMBRIX_ENGINE_EVENT_EACH(OMBRIX_ENGINE_EVENT_GETTER, __VA_ARGS__)                                              \
        OMBRIX_ENGINE_EVENT_TO_STRING_##toStringForm                                                                   \
                                                                                                                       \
    private:                                                                                                           \
        OMBRIX_ENGINE_EVENT_EACH(OMBRIX_ENGINE_EVENT_MEMBER, __VA_ARGS__)                                              \
    };

// The row RoomCreated, for example, becomes RoomCreatedEngineEvent with an explicit constructor
// taking a qint64 roomId, a getter roomId(), a private m_roomId and a toString() override. An
// instance has no setters, so its fields keep the values given at construction.
OMBRIX_ENGINE_EVENTS(OMBRIX_ENGINE_EVENT_CLASS)

#undef OMBRIX_ENGINE_EVENT_CLASS
#undef OMBRIX_ENGINE_EVENT_TO_STRING_Plain
#undef OMBRIX_ENGINE_EVENT_TO_STRING_Listed
#undef OMBRIX_ENGINE_EVENT_MEMBER
#undef OMBRIX_ENGINE_EVENT_GETTER
#undef OMBRIX_ENGINE_EVENT_INITIALIZER
#undef OMBRIX_ENGINE_EVENT_PARAMETER
