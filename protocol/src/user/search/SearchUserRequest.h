#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Asks the server for the users that match a search phrase.
class SearchUserRequest : public Message<SearchUserRequest, Request>
{
    OMBRIX_MESSAGE(SearchUserRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SearchUserRequest() = default;
    SearchUserRequest(int requestId, const QString &searchPhrase) : Message(requestId), m_searchPhrase(searchPhrase) {}

    const QString &searchPhrase() const { return m_searchPhrase; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_searchPhrase, String))

private:
    QString m_searchPhrase;
};

} // namespace client_server_protocol
