/*
 * Wraps each kind of server setting as a type plus bytes and unwraps it again. The from...
 * factories serialize a record and tag it with its type; the matching to... methods decode the
 * bytes only when the tag fits and otherwise return a fallback. fromTypeAndData() is the entry for
 * stored data: it picks the record class by type, decodes the bytes and passes the result through
 * the same factory, so that the property ends up in the current byte form. Records without special
 * handling get their methods and switch cases from one macro list.
 */
#include "ServerProperty.h"

#include "GlobalPermissionsChain.h"
#include "RoomPermissionsChain.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QDebug>

namespace {
// Decodes a stored record; false when the bytes are not that record's byte form (the
// record's reader has logged why).
template <typename Record>
bool decodeRecord(const QByteArray &data, Record *record)
{
    *record = Record::fromByteArray(data);
    // A null result is a failure unless the bytes are the null value's own byte form.
    return !record->isNull() || record->toByteArray() == data;
}

// The three specializations below serve records whose fromByteArray() reports success as a bool
// and fills the result through a pointer. They need no guess from a null result, as the general
// template does. They must be declared before reencoded() is first instantiated with these types,
// or the program would be ill-formed.
template <>
bool decodeRecord<WebApiAccessTokens>(const QByteArray &data, WebApiAccessTokens *tokens)
{
    return WebApiAccessTokens::fromByteArray(data, tokens);
}

template <>
bool decodeRecord<GlobalPermissions>(const QByteArray &data, GlobalPermissions *permissions)
{
    return GlobalPermissions::fromByteArray(data, permissions);
}

template <>
bool decodeRecord<RoomPermissions>(const QByteArray &data, RoomPermissions *permissions)
{
    return RoomPermissions::fromByteArray(data, permissions);
}

// Decodes and serializes again, which upgrades older layouts. For example, push options stored as
// a single flag come out as the six fields that ServerPushNotificationOptions::toByteArray()
// writes. The factory also sets the type, so the caller must pass the one that belongs to the type
// being read.
template <typename Record>
ServerProperty reencoded(const QByteArray &data, ServerProperty (*factory)(const Record &))
{
    Record record;
    if (!decodeRecord(data, &record))
        return ServerProperty();
    return factory(record);
}
} // namespace

// Marks the property non-null whatever is passed in, even with type Undefined or empty data; only
// the default constructor gives a null property.
ServerProperty::ServerProperty(const ServerPropertyType &type, const QByteArray &data)
    : m_isNull(false)
    , m_type(type)
    , m_data(data)
{
}

bool ServerProperty::operator==(const ServerProperty &other) const
{
    // Compares the serialized bytes, not the decoded records. The same setting in an old and a new
    // layout therefore differs until fromTypeAndData() has brought both to the current form.
    return m_isNull == other.m_isNull && m_type == other.m_type && m_data == other.m_data;
}

ServerProperty ServerProperty::fromBasicGlobalPermissions(const GlobalPermissions &permissions)
{
    return ServerProperty(ServerPropertyType::BasicGlobalPermissions, permissions.toByteArray());
}

ServerProperty ServerProperty::fromBasicPublicRoomPermissions(const RoomPermissions &permissions)
{
    return ServerProperty(ServerPropertyType::BasicPublicRoomPermissions, permissions.toByteArray());
}

ServerProperty ServerProperty::fromBasicPrivateRoomPermissions(const RoomPermissions &permissions)
{
    return ServerProperty(ServerPropertyType::BasicPrivateRoomPermissions, permissions.toByteArray());
}

ServerProperty ServerProperty::fromServerId(const QByteArray &serverId)
{
    return ServerProperty(ServerPropertyType::ServerId, serverId);
}

GlobalPermissions ServerProperty::toBasicGlobalPermissions() const
{
    if (m_isNull)
        return GlobalPermissions::allGranted();
    // Stays default-constructed when the property is of another type, so that foreign bytes are
    // never decoded as global permissions.
    GlobalPermissions stored;
    if (m_type == ServerPropertyType::BasicGlobalPermissions)
        stored = GlobalPermissions::fromByteArray(m_data);
    // The order matters: the full grant goes in first as the base and the stored value is laid
    // over it, so that what the stored value leaves open is settled by the base and the result is
    // never Inherited.
    GlobalPermissionsChain chain;
    chain.append(GlobalPermissions::allGranted());
    chain.append(stored);
    return chain.derivative();
}

// Shared by the public and the private getter, which differ only in the type they accept. Asking a
// BasicPublicRoomPermissions property for the private permissions leaves the stored value at its
// default, and the full grant underneath decides.
RoomPermissions ServerProperty::toBasicRoomPermissions(ServerPropertyType::Value type) const
{
    if (m_isNull)
        return RoomPermissions::allGranted();
    RoomPermissions stored;
    if (m_type == type)
        stored = RoomPermissions::fromByteArray(m_data);
    RoomPermissionsChain chain;
    chain.append(RoomPermissions::allGranted(), false);
    chain.append(stored, false);
    return chain.derivative();
}

RoomPermissions ServerProperty::toBasicPublicRoomPermissions() const
{
    return toBasicRoomPermissions(ServerPropertyType::BasicPublicRoomPermissions);
}

RoomPermissions ServerProperty::toBasicPrivateRoomPermissions() const
{
    return toBasicRoomPermissions(ServerPropertyType::BasicPrivateRoomPermissions);
}

QByteArray ServerProperty::toServerId() const
{
    // A null property has type Undefined, so it too gives an empty array without a separate check.
    return m_type == ServerPropertyType::ServerId ? m_data : QByteArray();
}

// Generates the factory and getter for each record in the list. This works because the enumerator
// and the global class share one name; the leading :: selects the class. A getter called on a
// property of another type returns a default-constructed record, unlike the permission getters,
// which fall back to a full grant.
#define OMBRIX_X(Record)                                                              \
    ServerProperty ServerProperty::from##Record(const ::Record &record)               \
    {                                                                                 \
        return ServerProperty(ServerPropertyType::Record, record.toByteArray());      \
    }                                                                                 \
    ::Record ServerProperty::to##Record() const                                       \
    {                                                                                 \
        return m_type == ServerPropertyType::Record ? ::Record::fromByteArray(m_data) \
                                                    : ::Record();                     \
    }
OMBRIX_SERVER_PROPERTY_RECORDS(OMBRIX_X)
#undef OMBRIX_X

ServerProperty ServerProperty::fromTypeAndData(const ServerPropertyType &type, const QByteArray &data)
{
    // There is no default label, so a compiler can warn when a new enumerator is left out of the
    // switch.
    switch (type.value()) {
    case ServerPropertyType::Undefined:
        // Any data that comes with Undefined is dropped.
        return ServerProperty();
    case ServerPropertyType::ServerId:
        // The server id is raw bytes without a record around it, so there is nothing to decode or
        // upgrade, and even empty data gives a non-null property.
        return fromServerId(data);
    case ServerPropertyType::BasicGlobalPermissions:
        return reencoded<GlobalPermissions>(data, &ServerProperty::fromBasicGlobalPermissions);
    case ServerPropertyType::BasicPublicRoomPermissions:
        return reencoded<RoomPermissions>(data, &ServerProperty::fromBasicPublicRoomPermissions);
    case ServerPropertyType::BasicPrivateRoomPermissions:
        return reencoded<RoomPermissions>(data, &ServerProperty::fromBasicPrivateRoomPermissions);
#define OMBRIX_X(Record)                  \
    case ServerPropertyType::Record:      \
        return reencoded<::Record>(data, &ServerProperty::from##Record);
        OMBRIX_SERVER_PROPERTY_RECORDS(OMBRIX_X)
#undef OMBRIX_X
    }
    // Reached only when the type holds a number outside the enumerators, since every case above
    // returns.
    qCritical() << "Unhandled:" << type.name();
    return ServerProperty();
}

QString ServerProperty::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_type", m_type.name());
    // Known types print their decoded content through their own getter. For the permission types
    // this shows the effective values after the fallback, not the stored ones.
    switch (m_type.value()) {
    case ServerPropertyType::BasicGlobalPermissions:
        helper.append("toBasicGlobalPermissions().toString()", toBasicGlobalPermissions().toString());
        return helper.toString();
    case ServerPropertyType::BasicPublicRoomPermissions:
        helper.append("toBasicPublicRoomPermissions().toString()", toBasicPublicRoomPermissions().toString());
        return helper.toString();
    case ServerPropertyType::BasicPrivateRoomPermissions:
        helper.append("toBasicPrivateRoomPermissions().toString()", toBasicPrivateRoomPermissions().toString());
        return helper.toString();
    case ServerPropertyType::ServerId:
        helper.append("toServerId()", toServerId());
        return helper.toString();
#define OMBRIX_X(Record)                                                      \
    case ServerPropertyType::Record:                                          \
        helper.append("to" #Record "().toString()", to##Record().toString()); \
        return helper.toString();
        OMBRIX_SERVER_PROPERTY_RECORDS(OMBRIX_X)
#undef OMBRIX_X
    case ServerPropertyType::Undefined:
        break;
    }
    helper.append("m_type.name()", m_type.name());
    // Only Undefined or an unlisted number gets here. The bytes have no known layout then, so just
    // their length is printed.
    helper.append("m_data.size()", QString::number(m_data.size()));
    return helper.toString();
}
