#pragma once

#include "ScreenCaptureTarget.h"
#include "impl/DesktopPortalScreenCast.h"

#include <QObject>

#include <memory>

namespace screen_capture_impl {

// Runs one selection through the desktop portal: session, sources, start, PipeWire
// remote, then a worker on that remote. Ends with exactly one screenCaptureTargetSelected:
// a Wayland target, or a Null target on any failure or cancel.
class DesktopPortalScreenCaptureTargetSelector : public QObject
{
    Q_OBJECT
public:
    explicit DesktopPortalScreenCaptureTargetSelector(QObject *parent);
    ~DesktopPortalScreenCaptureTargetSelector() override;

    Q_INVOKABLE void startScreenCaptureTargetSelection();
    Q_INVOKABLE void beginScreenCaptureTargetSelection();
    Q_INVOKABLE void onScreenCastSessionCreated(std::shared_ptr<screen_capture_impl::DesktopPortalSession> session);
    Q_INVOKABLE void onSourcesSelected();
    Q_INVOKABLE void onSessionStarted(const screen_capture_impl::ScreenCastStreamDescription &streamDesc);
    Q_INVOKABLE void onPipewireRemoteOpened(int fd);
    Q_INVOKABLE void onError(screen_capture_impl::DesktopPortalScreenCastError errorType,
                             const QString &errorMessage);

signals:
    void screenCaptureTargetSelected(const ScreenCaptureTarget &captureTarget);

private:
    void emitNullScreenCaptureTarget();
    bool checkScreenCastInterface();
    bool checkScreenCastSession();
    // Ends the selection: cuts the portal client off so that nothing follows the result.
    void finish(const ScreenCaptureTarget &target);

    DesktopPortalScreenCast *m_screenCast = nullptr;
    std::shared_ptr<DesktopPortalSession> m_session;
    std::shared_ptr<ScreenCastStreamDescription> m_streamDescription;
    bool m_isFinished = false;
};

} // namespace screen_capture_impl
