#pragma once

#include "OmbrixServerHealthWatcher.h"

class ModelEvent;

namespace client_server_protocol {
class NetworkMessage;
}

namespace server_health_view_kit_impl {

// Sends one server health request at each login of an administrator and shows the
// low-disk-space warning for every health response of the profile's connection whose
// free space is at most 15 percent of the total, unless the user asked to be reminded
// later.
class OmbrixServerHealthWatcherImpl : public OmbrixServerHealthWatcher
{
    Q_OBJECT

public:
    using UtcSource = qint64 (*)();

    // Where the next-notice time is kept in the profile's UI preferences.
    static constexpr const char *UiPrefsSubGroup = "OmbrixServerHealthWatcher";
    static constexpr const char *NextNoticeKey = "Key_NextLowDiskNoticeInUtcMillis";

    explicit OmbrixServerHealthWatcherImpl(ViewContext *viewContext);

    static OmbrixServerHealthWatcherImpl *instance(ViewContext *viewContext);
    // Whether free bytes of total bytes are low: free × 100 ≤ total × 15, exactly.
    static bool isDiskSpaceLow(qint64 freeBytes, qint64 totalBytes);
    // Free bytes in percent of the total, for display only.
    static float freeDiskSpaceInPercent(qint64 freeBytes, qint64 totalBytes);

    // The wall clock of next-notice times, UTC milliseconds; tests replace the source,
    // null restores the system clock.
    static qint64 nowInUtcMillis();
    static void setUtcSource(UtcSource source);

public slots:
    void onModelEvent(const ModelEvent &event);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void onLoginStatusChanged(bool isLoggedIn);
    void onUserLogin();
    void onOmbrixServerLowDiskSpaceDialogIsAboutToClose(qint64 remindIntervalInMillis);

private:
    ViewContext *m_viewContext;
};

} // namespace server_health_view_kit_impl
