#pragma once

#include "RequestWatcherOverlay.h"

#include <QColor>
#include <QPointer>

class GreenTimer;
class RequestWatcher;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace request_watcher_overlay_impl {

// Covers its window while the answer with its request id is awaited; deletes itself on
// that answer, on "Stop waiting" or with the window.
class RequestWatcherOverlayImpl : public RequestWatcherOverlay
{
public:
    static constexpr int ShowDelayMs = 1500;
    static constexpr int TimeoutViewIntervalMs = 8000;

    RequestWatcherOverlayImpl(ViewContext *viewContext, RequestWatcher *requestWatcher, QWidget *window);
    ~RequestWatcherOverlayImpl() override;

    static void start(ViewContext *viewContext, RequestWatcher *requestWatcher);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage);
    void clearView();
    void buildInProgressView();
    void buildTimeoutView();
    void coverWindow();

    ViewContext *m_viewContext;
    int m_requestId;
    bool m_isShowResponseErrorToUser;
    GreenTimer *m_timeoutTimer;
    QPointer<QWidget> m_focusWidget;
    QColor m_backgroundColor;
};

} // namespace request_watcher_overlay_impl
