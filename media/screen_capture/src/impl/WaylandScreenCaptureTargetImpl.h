#pragma once

#include "ScreenCaptureTargetPrivate.h"
#include "impl/DesktopPortalSession.h"
#include "impl/PipewireScreenCapturerWorker.h"
#include "impl/ScreenCastStreamDescription.h"

#include <memory>

namespace screen_capture_impl {

// A monitor or window chosen through the desktop portal. Keeps the portal session, the
// stream's description and the PipeWire worker for as long as any copy of the target
// lives; the last copy stops the worker and closes the session.
class WaylandScreenCaptureTargetImpl : public ScreenCaptureTargetPrivate
{
public:
    WaylandScreenCaptureTargetImpl(std::shared_ptr<DesktopPortalSession> session,
                                   std::shared_ptr<ScreenCastStreamDescription> streamDescription,
                                   std::shared_ptr<PipewireScreenCapturerWorker> worker);
    ~WaylandScreenCaptureTargetImpl() override;

    ScreenCaptureTarget::Type type() const override;
    bool isValid() const override;
    QString description() const override;
    QRect currentScreenGeometry() const override;
    bool isSame(const ScreenCaptureTargetPrivate *other) const override;
    CaptureTargetInfo getInfo() const override;

    DesktopPortalSession *session() const { return m_session.get(); }
    PipewireScreenCapturerWorker *worker() const { return m_worker.get(); }

private:
    std::shared_ptr<DesktopPortalSession> m_session;
    std::shared_ptr<ScreenCastStreamDescription> m_streamDescription;
    std::shared_ptr<PipewireScreenCapturerWorker> m_worker;
};

} // namespace screen_capture_impl
