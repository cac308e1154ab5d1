/*
 * Gives the log name of a send status by looking it up in a table.
 */
#include "RequestSendStatus.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// A new enumerator needs a row here. Without one, name() writes a critical log entry and returns
// the number, so a value of 8 would read "8".
constexpr EnumNameEntry<RequestSendStatus::Value> kEntries[] = {
    {RequestSendStatus::Initial, "Initial"},
    {RequestSendStatus::WaitingForLoggedIn, "WaitingForLoggedIn"},
    {RequestSendStatus::WaitingForResponse, "WaitingForResponse"},
    {RequestSendStatus::ResponseReceived, "ResponseReceived"},
    {RequestSendStatus::ResponseTimeout, "ResponseTimeout"},
    {RequestSendStatus::CancelledDueToOffline, "CancelledDueToOffline"},
    {RequestSendStatus::CancelledDueToDuplication, "CancelledDueToDuplication"},
    {RequestSendStatus::CancelledDueToUnsupportedByServer, "CancelledDueToUnsupportedByServer"},
};

} // namespace

QString RequestSendStatus::name() const
{
    if (const auto *entry = enum_name_table::find(kEntries, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
