/*
 * Gives the attachment states a printable name and makes their type known to Qt's meta-type
 * system.
 */
#include "impl/AttachmentStateEx.h"

#include <array>

namespace attachment_widget_impl {

QString attachmentStateExName(AttachmentStateEx state)
{
    // Indexed by the enumerator's value, so the order must follow the enum:
    // ReadyForDownloadFromServerToClient is 9 and stands at index 9.
    static const std::array<const char *, AttachmentStateExCount> names = {
        "Initial",
        "ChecksumCalculationOnClientSideInProgress",
        "ChecksumCalculationOnClientSideFailed",
        "UploadFromClientToServerInProgress",
        "UploadFromClientToServerPaused",
        "UploadFromClientToServerFailed",
        "ChecksumVerificationOnServerSideInProgress",
        "ChecksumVerificationOnServerSideMismatch",
        "ChecksumVerificationOnServerSideFailed",
        "ReadyForDownloadFromServerToClient",
        "DownloadFromServerToClientInProgress",
        "DownloadFromServerToClientPaused",
        "DownloadFromServerToClientFailed",
        "DownloadedFromServerToClient",
    };
    const int value = int(state);
    // The enum is based on int and can hold a foreign number; 14, for example, comes back as "14"
    // instead of reading past the table.
    if (value < 0 || value >= AttachmentStateExCount)
        return QString::number(value);
    return QString::fromLatin1(names[value]);
}

void registerAttachmentStateExMetaType()
{
    // The static's initialiser runs on the first call and is skipped on later ones.
    static const int id = qRegisterMetaType<AttachmentStateEx>("attachment_widget_impl::AttachmentStateEx");
    Q_UNUSED(id);
}

} // namespace attachment_widget_impl
