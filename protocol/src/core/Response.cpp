/*
 * Builds null responses with request id 0, or real ones with a request id and an error, and
 * renders them as text.
 */
#include "core/Response.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace client_server_protocol {

Response::Response(NetworkMessageType type) : NetworkMessage(type, true), m_requestId(0) {}

Response::Response(NetworkMessageType type, int requestId, const ResponseError &error)
    : NetworkMessage(type, false), m_requestId(requestId), m_error(error)
{
}

bool Response::isResponse() const
{
    return true;
}

QString Response::toString() const
{
    // Q_FUNC_INFO describes this very function, so a subclass without its own toString() is
    // printed under this class's name.
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_requestId", QString::number(m_requestId));
    helper.append("m_error.toString()", m_error.toString());
    return helper.toString();
}

} // namespace client_server_protocol
