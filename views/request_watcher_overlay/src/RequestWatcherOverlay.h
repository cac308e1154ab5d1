#pragma once

#include <QWidget>

class RequestWatcher;
class ViewContext;

// Follows a user-triggered request over its requester's window: after 1.5 s a dimmed
// cover with a spinner, after 8 s "No response from server" with "Stop waiting", and a
// dialog for a refused request or a request the server does not support; a request
// dropped as a repetition shows nothing.
class RequestWatcherOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit RequestWatcherOverlay(QWidget *parent);
    ~RequestWatcherOverlay() override;

    // The overlay over the requester's window, else the active window; nothing, logged,
    // without either.
    static void start(ViewContext *viewContext, RequestWatcher *requestWatcher);
};
