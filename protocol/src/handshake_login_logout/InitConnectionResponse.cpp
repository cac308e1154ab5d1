/*
 * Translates connection statuses between numbers, enumerators and names, with one table serving
 * both lookups. An enumerator added to the header needs a row here, or its number is read as
 * StatusUnknownError.
 */
#include "handshake_login_logout/InitConnectionResponse.h"

#include "EnumNameTable.h"

namespace client_server_protocol {

namespace {

constexpr EnumNameEntry<InitConnectionResponse::Status> kStatusNames[] = {
    {InitConnectionResponse::StatusIsLoggedIn, "StatusIsLoggedIn"},
    {InitConnectionResponse::StatusLoginRequired, "StatusLoginRequired"},
    {InitConnectionResponse::StatusUnknownError, "StatusUnknownError"},
};

} // namespace

InitConnectionResponse::Status InitConnectionResponse::castToStatus(signed char statusValue)
{
    // 1 finds StatusLoginRequired; 2 has no row, so it is logged and becomes StatusUnknownError.
    if (const auto *entry = enum_name_table::find(kStatusNames, statusValue))
        return entry->value;
    qCritical() << "Unexpected statusValue:" << int(statusValue);
    return StatusUnknownError;
}

QString InitConnectionResponse::statusName(Status status)
{
    if (const auto *entry = enum_name_table::find(kStatusNames, status))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected status:" << int(status);
    // The decimal number replaces the missing name, so the caller still gets a text that
    // identifies the value.
    return QString::number(int(status));
}

QString InitConnectionResponse::toString() const
{
    ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
    // Prints the number, not statusName: StatusLoginRequired appears as 1.
    helper.append(QStringLiteral("m_status"), QString::number(int(m_status)));
    return helper.toString();
}

} // namespace client_server_protocol
