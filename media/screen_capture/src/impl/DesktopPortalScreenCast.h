#pragma once

#include "impl/DesktopPortalSession.h"
#include "impl/ScreenCastStreamDescription.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <memory>

class QDBusInterface;
class QDBusPendingCallWatcher;

namespace screen_capture_impl {

namespace desktop_portal_screen_cast_error {
Q_NAMESPACE
enum DesktopPortalScreenCastError {
    ConnectionToResponseSignalFailed = 0,
    SessionCreationFailed = 1,
    SelectSourcesFailed = 2,
    StartFailed = 3,
    StartCanceled = 4,
    OpenPipeWireRemoteFailed = 5,
};
Q_ENUM_NS(DesktopPortalScreenCastError)
} // namespace desktop_portal_screen_cast_error

using desktop_portal_screen_cast_error::DesktopPortalScreenCastError;

// The D-Bus client of the desktop portal's ScreenCast interface. Each call is sent
// asynchronously and ends in exactly one signal: its result or error(). The caller
// decides the next step.
class DesktopPortalScreenCast : public QObject
{
    Q_OBJECT
public:
    explicit DesktopPortalScreenCast(QObject *parent);
    ~DesktopPortalScreenCast() override;

    bool isValid() const;
    uint availableSourceTypes() const;
    uint availableCursorModes() const;
    uint version() const;

    // The portal answers and offers monitors or windows.
    static bool isScreenCastSupported();

    void createSession();
    void selectSources(const QDBusObjectPath &sessionHandle);
    void start(const QDBusObjectPath &sessionHandle);
    void openPipewireRemote(const QDBusObjectPath &sessionHandle);

    // The "types" and "cursor_mode" options SelectSources sends for what the portal offers.
    static uint sourceTypesToRequest(uint availableSourceTypes);
    static uint cursorModeToRequest(uint availableCursorModes);

signals:
    void sessionCreated(std::shared_ptr<screen_capture_impl::DesktopPortalSession> session);
    void sourcesSelected();
    void sessionStarted(const screen_capture_impl::ScreenCastStreamDescription &streamDesc);
    void pipewireRemoteOpened(int fd);
    void error(screen_capture_impl::DesktopPortalScreenCastError errorType, const QString &errorMessage);

private slots:
    void onCreateSessionCallFinished(QDBusPendingCallWatcher *watcher);
    void onCreateSessionResponse(quint32 responseCode, const QVariantMap &results);
    void onSelectSourcesCallFinished(QDBusPendingCallWatcher *watcher);
    void onSelectSourcesResponse(quint32 responseCode, const QVariantMap &results);
    void onStartCallFinished(QDBusPendingCallWatcher *watcher);
    void onStartResponse(quint32 responseCode, const QVariantMap &results);
    void onOpenPipewireRemoteCallFinished(QDBusPendingCallWatcher *watcher);

private:
    enum Step { CreateSessionStep, SelectSourcesStep, StartStep, StepCount };
    // The request object whose Response a step waits for.
    struct PendingRequest
    {
        QString path;
        bool isWaiting = false;
    };

    QString createToken() const;
    QString requestPath(const QString &handleToken) const;
    bool connectToRequestResponseSignal(const QString &requestHandle, const QString &signature, const char *slot);
    void disconnectFromRequestResponseSignal(Step step);
    // Subscribes the step's Response before its call is sent, so that none is lost.
    bool prepareRequest(Step step, const QString &handleToken);
    // The method reply of a step: a D-Bus error ends the step, a request handle the portal
    // chose itself moves the subscription there.
    void onRequestCallFinished(Step step, QDBusPendingCallWatcher *watcher);
    // Takes the step's Response once; false for a Response nobody waits for.
    bool takeResponse(Step step);
    void sendRequest(Step step, const QList<QVariant> &arguments);

    QDBusInterface *m_interface = nullptr;
    PendingRequest m_pending[StepCount];
};

} // namespace screen_capture_impl
