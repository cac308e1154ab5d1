#pragma once

#include <QObject>

namespace screen_sharer_impl {

// Can the screen be captured in this desktop session, and may the application record it?
// The result always arrives through the event loop, then the checker deletes itself.
class ScreenAccessChecker : public QObject
{
    Q_OBJECT

public:
    enum CheckResult {
        ScreenSharingEnabled = 0,
        ScreenSharingDisabledUnderWaylandDisplayServer = 1,
        ScreenRecordingPermissionDenied = 2,
    };
    Q_ENUM(CheckResult)

    static ScreenAccessChecker *createAndStartCheck(QObject *parent);

    Q_INVOKABLE void doScreenAccessCheck();
    Q_INVOKABLE void queueSignalWithResult(screen_sharer_impl::ScreenAccessChecker::CheckResult result);

signals:
    void checkResultReady(screen_sharer_impl::ScreenAccessChecker::CheckResult result);

private:
    explicit ScreenAccessChecker(QObject *parent);
};

} // namespace screen_sharer_impl
