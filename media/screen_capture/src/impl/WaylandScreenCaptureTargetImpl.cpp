/*
 * Presents a monitor or window picked through the portal as a capture target. The type and the
 * description come from the stream description, while validity depends on the session, the
 * description and the worker together. No position is reported, so both geometry answers are
 * empty.
 */
#include "impl/WaylandScreenCaptureTargetImpl.h"

#include "impl/CaptureTargetInfo.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace screen_capture_impl {

WaylandScreenCaptureTargetImpl::WaylandScreenCaptureTargetImpl(
    std::shared_ptr<DesktopPortalSession> session, std::shared_ptr<ScreenCastStreamDescription> streamDescription,
    std::shared_ptr<PipewireScreenCapturerWorker> worker)
    : m_session(std::move(session))
    , m_streamDescription(std::move(streamDescription))
    , m_worker(std::move(worker))
{
}

WaylandScreenCaptureTargetImpl::~WaylandScreenCaptureTargetImpl()
{
    // The worker is let go before the session closes, so that it does not outlive its stream
    // through this object. close() runs even if someone else still shares the session.
    m_worker.reset();
    if (m_session && m_session->isValid())
        m_session->close();
    m_session.reset();
    m_streamDescription.reset();
}

ScreenCaptureTarget::Type WaylandScreenCaptureTargetImpl::type() const
{
    if (!m_streamDescription)
        return ScreenCaptureTarget::Null;
    switch (m_streamDescription->sourceType) {
    case screen_cast_source_type::Monitor:
        return ScreenCaptureTarget::Screen;
    case screen_cast_source_type::Window:
        return ScreenCaptureTarget::Window;
    // A Null type makes createForCaptureTarget return no generator.
    default:
        return ScreenCaptureTarget::Null;
    }
}

bool WaylandScreenCaptureTargetImpl::isValid() const
{
    // Evaluated on each call, so a target turns invalid once its worker reports an error or its
    // session ends.
    return m_session && m_session->isValid() && m_streamDescription && m_worker && !m_worker->isErrorOccuerd();
}

QString WaylandScreenCaptureTargetImpl::description() const
{
    switch (type()) {
    case ScreenCaptureTarget::Screen:
        return QStringLiteral("Screen");
    case ScreenCaptureTarget::Window:
        return QStringLiteral("Window");
    default:
        return QStringLiteral("Null");
    }
}

QRect WaylandScreenCaptureTargetImpl::currentScreenGeometry() const
{
    return {};
}

bool WaylandScreenCaptureTargetImpl::isSame(const ScreenCaptureTargetPrivate *other) const
{
    // Compares identity, so two separate picks of the same monitor differ.
    return other == this;
}

CaptureTargetInfo WaylandScreenCaptureTargetImpl::getInfo() const
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // DPI and ratio are those of the primary screen, whichever monitor was picked.
    return CaptureTargetInfo(QRect(), int(std::lround(screen->logicalDotsPerInch())), screen->devicePixelRatio());
}

} // namespace screen_capture_impl
