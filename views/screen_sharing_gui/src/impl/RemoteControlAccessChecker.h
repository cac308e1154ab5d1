#pragma once

#include <QObject>

namespace screen_sharing_gui_impl {

// One asynchronous check of the remote-control permission. The result always arrives
// through the event loop, once; the checker then deletes itself. Destroyed with its
// parent first, it emits nothing.
class RemoteControlAccessChecker : public QObject
{
    Q_OBJECT

public:
    enum CheckResult {
        RemoteControlEnabled = 0,
        RemoteControlPermissionDenied = 1,
    };
    Q_ENUM(CheckResult)

    static RemoteControlAccessChecker *createAndStartCheck(QObject *parent);

signals:
    void checkResultReady(screen_sharing_gui_impl::RemoteControlAccessChecker::CheckResult result);

private:
    explicit RemoteControlAccessChecker(QObject *parent);
    void start();
    void deliver(CheckResult result);

    bool m_delivered = false;
};

} // namespace screen_sharing_gui_impl
