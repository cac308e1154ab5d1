/*
 * Maps upload stages to numbers and names through one table, and tells which stages count as
 * running work. Both conversions depend on that table, so each enum value needs a row in it.
 */
#include "AttachmentState.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<AttachmentState::Value> kNames[] = {
    {AttachmentState::Initial, "Initial"},
    {AttachmentState::ChecksumCalculationOnClientSideInProgress, "ChecksumCalculationOnClientSideInProgress"},
    {AttachmentState::ChecksumCalculationOnClientSideFailed, "ChecksumCalculationOnClientSideFailed"},
    {AttachmentState::UploadFromClientToServerInProgress, "UploadFromClientToServerInProgress"},
    {AttachmentState::UploadFromClientToServerFailed, "UploadFromClientToServerFailed"},
    {AttachmentState::ChecksumVerificationOnServerSideInProgress, "ChecksumVerificationOnServerSideInProgress"},
    {AttachmentState::ChecksumVerificationOnServerSideMismatch, "ChecksumVerificationOnServerSideMismatch"},
    {AttachmentState::ChecksumVerificationOnServerSideFailed, "ChecksumVerificationOnServerSideFailed"},
    {AttachmentState::ReadyForDownloadFromServerToClient, "ReadyForDownloadFromServerToClient"},
};

} // namespace

AttachmentState AttachmentState::fromInt(int intValue)
{
    if (const auto *entry = enum_name_table::find(kNames, intValue))
        return entry->value;
    qCritical() << "Unexpected intValue:" << intValue;
    // The numbering has gaps, so a number within the range can still be unknown: 9 gives
    // UploadFromClientToServerFailed, while 10 is logged and becomes Initial.
    return Initial;
}

QString AttachmentState::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

bool AttachmentState::isShowProgressToUserRequired() const
{
    // The three in-progress stages, 5, 8 and 12, give true. Initial, the failures, the mismatch
    // and the finished stage fall to the default, as would a newly added stage until it is listed
    // here.
    switch (m_value) {
    case ChecksumCalculationOnClientSideInProgress:
    case UploadFromClientToServerInProgress:
    case ChecksumVerificationOnServerSideInProgress:
        return true;
    default:
        return false;
    }
}
