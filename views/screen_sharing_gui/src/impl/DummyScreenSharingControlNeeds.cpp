/*
 * Answers each query with an empty result and ignores grant changes, so callers can use it like a
 * real needs object without a null check.
 */
#include "impl/DummyScreenSharingControlNeeds.h"

namespace screen_sharing_gui_impl {

ScreenViewerUser DummyScreenSharingControlNeeds::screenViewerUser(qint64) const
{
    return ScreenViewerUser();
}

QList<ScreenViewerUser> DummyScreenSharingControlNeeds::screenViewerUsers() const
{
    return {};
}

FlatSet<qint64> DummyScreenSharingControlNeeds::screenViewerWithRemoteControlUserIds() const
{
    return {};
}

void DummyScreenSharingControlNeeds::setRemoteControlEnabledForScreenViewerUser(qint64, bool)
{
}

} // namespace screen_sharing_gui_impl
