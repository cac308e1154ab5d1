#pragma once

#include "ScreenSharingControlNeeds.h"

namespace screen_sharing_gui_impl {

// The needs of a control window without a host: no viewers, no remote control.
class DummyScreenSharingControlNeeds : public ScreenSharingControlNeeds
{
    Q_OBJECT

public:
    using ScreenSharingControlNeeds::ScreenSharingControlNeeds;

    ScreenViewerUser screenViewerUser(qint64 userId) const override;
    QList<ScreenViewerUser> screenViewerUsers() const override;
    FlatSet<qint64> screenViewerWithRemoteControlUserIds() const override;
    void setRemoteControlEnabledForScreenViewerUser(qint64 userId, bool enabled) override;
};

} // namespace screen_sharing_gui_impl
