#pragma once

#include "core/NetworkMessageTypeList.h"
#include "prime/FlatSet.h"

#include <QString>

#include <array>
#include <string_view>

namespace client_server_protocol {

// The signed 16-bit id of a message type, with its name, compression rule, kind and
// the handshake id sets. All of it comes from the one list in NetworkMessageTypeList.h.
class NetworkMessageType
{
public:
    enum Value : short {
#define OMBRIX_NMT_ENUMERATOR(id, name, family, flags) name = id,
        OMBRIX_NETWORK_MESSAGE_TYPES(OMBRIX_NMT_ENUMERATOR)
#undef OMBRIX_NMT_ENUMERATOR
    };

    // The group of message classes a type belongs to; each has its own registration file.
    enum class Family : unsigned char {
        NoFamily,
        SessionAndUsers,
        RoomsAndPermissions,
        TextMessagesAndAttachments,
        CallsMediaAndAdministration,
    };

    // Follows from the name's ending.
    enum class Kind : unsigned char { None, Request, Response, Event, Command, Broadcast };

    enum Flag : unsigned char { NoCompression = 1, ErrorReply = 2 };

    struct Row
    {
        short id;
        std::string_view name;
        Family family;
        unsigned char flags;
    };

    static constexpr int MaxMessageTypeId = 429;

    constexpr NetworkMessageType(Value value = Unknown) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    constexpr operator Value() const { return m_value; }

    // The type of a table id; any other number logs "Unexpected value:" and gives Unknown.
    static NetworkMessageType fromInt(int value);

    QString name() const;
    bool isCompressionWorthIt() const;

    constexpr Family family() const;
    constexpr Kind kind() const;
    // True for the 324 types that name a message class (not Unknown, not the mark).
    constexpr bool isMessageType() const;
    // True for the request types that createErrorResponse answers.
    constexpr bool hasErrorResponse() const;
    // For a request type: the response type that answers it; Unknown for other types.
    constexpr NetworkMessageType responseType() const;
    // For a response type: the request type it answers; Unknown for other types.
    constexpr NetworkMessageType requestType() const;

    // Every value of the table, sent in the handshake.
    static const FlatSet<short> &all();
    // The ids every server is taken to know.
    static const FlatSet<short> &allAsOf_2024_08_17();

    // The table row of an id; null when the table does not hold it.
    static constexpr const Row *row(int id);
    static constexpr Kind kindOfName(std::string_view name);

private:
    Value m_value;
};

namespace network_message_type_detail {

using enum NetworkMessageType::Flag;

inline constexpr NetworkMessageType::Row rows[] = {
#define OMBRIX_NMT_ROW(id, name, family, flags) \
    {id, #name, NetworkMessageType::Family::family, static_cast<unsigned char>(flags)},
    OMBRIX_NETWORK_MESSAGE_TYPES(OMBRIX_NMT_ROW)
#undef OMBRIX_NMT_ROW
};

inline constexpr int rowCount = int(std::size(rows));

inline constexpr auto rowIndexById = [] {
    std::array<short, NetworkMessageType::MaxMessageTypeId + 1> index{};
    index.fill(-1);
    for (int i = 0; i < rowCount; ++i) {
        if (rows[i].id >= 0 && rows[i].id <= NetworkMessageType::MaxMessageTypeId)
            index[rows[i].id] = short(i);
    }
    return index;
}();

constexpr bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Pairs FooRequest with FooResponse: for every row the index of its partner, or -1.
inline constexpr auto partnerIndex = [] {
    std::array<short, std::size(rows)> partner{};
    partner.fill(-1);
    constexpr std::string_view request = "Request";
    constexpr std::string_view response = "Response";
    for (int i = 0; i < rowCount; ++i) {
        if (!endsWith(rows[i].name, request))
            continue;
        const std::string_view base = rows[i].name.substr(0, rows[i].name.size() - request.size());
        for (int j = 0; j < rowCount; ++j) {
            const std::string_view other = rows[j].name;
            if (other.size() == base.size() + response.size() && other.substr(0, base.size()) == base
                && endsWith(other, response)) {
                partner[i] = short(j);
                partner[j] = short(i);
            }
        }
    }
    return partner;
}();

constexpr int indexOf(int id)
{
    if (id >= 0 && id <= NetworkMessageType::MaxMessageTypeId)
        return rowIndexById[id];
    if (id == NetworkMessageType::NetworkMessageWithCompressedArgsDataMark)
        return rowCount - 1;
    return -1;
}

} // namespace network_message_type_detail

constexpr const NetworkMessageType::Row *NetworkMessageType::row(int id)
{
    const int index = network_message_type_detail::indexOf(id);
    return index < 0 ? nullptr : &network_message_type_detail::rows[index];
}

constexpr NetworkMessageType::Kind NetworkMessageType::kindOfName(std::string_view name)
{
    using network_message_type_detail::endsWith;
    if (endsWith(name, "Request"))
        return Kind::Request;
    if (endsWith(name, "Response"))
        return Kind::Response;
    if (endsWith(name, "Event"))
        return Kind::Event;
    if (endsWith(name, "Command"))
        return Kind::Command;
    if (endsWith(name, "Broadcast"))
        return Kind::Broadcast;
    return Kind::None;
}

constexpr NetworkMessageType::Family NetworkMessageType::family() const
{
    const int index = network_message_type_detail::indexOf(m_value);
    return index < 0 ? Family::NoFamily : network_message_type_detail::rows[index].family;
}

constexpr NetworkMessageType::Kind NetworkMessageType::kind() const
{
    const int index = network_message_type_detail::indexOf(m_value);
    return index < 0 ? Kind::None : kindOfName(network_message_type_detail::rows[index].name);
}

constexpr bool NetworkMessageType::isMessageType() const
{
    return kind() != Kind::None;
}

constexpr bool NetworkMessageType::hasErrorResponse() const
{
    const int index = network_message_type_detail::indexOf(m_value);
    return index >= 0 && (network_message_type_detail::rows[index].flags & ErrorReply) != 0;
}

constexpr NetworkMessageType NetworkMessageType::responseType() const
{
    if (kind() != Kind::Request)
        return Unknown;
    const int partner = network_message_type_detail::partnerIndex[network_message_type_detail::indexOf(m_value)];
    return partner < 0 ? Unknown : Value(network_message_type_detail::rows[partner].id);
}

constexpr NetworkMessageType NetworkMessageType::requestType() const
{
    if (kind() != Kind::Response)
        return Unknown;
    const int partner = network_message_type_detail::partnerIndex[network_message_type_detail::indexOf(m_value)];
    return partner < 0 ? Unknown : Value(network_message_type_detail::rows[partner].id);
}

} // namespace client_server_protocol
