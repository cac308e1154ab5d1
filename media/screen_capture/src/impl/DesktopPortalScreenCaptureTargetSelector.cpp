/*
 * Runs the desktop portal's screen cast negotiation as a chain of asynchronous steps and reports
 * the outcome as a capture target. Each portal signal triggers the next request: create a session,
 * select sources, start, open the PipeWire remote. The session and the stream description wait in
 * members between the steps and finally go into the target together with the capturer worker.
 * Errors and a cancelled dialog give a Null target instead. Both outcomes pass through finish(),
 * which lets only the first one out.
 */
#include "impl/DesktopPortalScreenCaptureTargetSelector.h"

#include "impl/PipewireScreenCapturerWorker.h"
#include "impl/WaylandScreenCaptureTargetImpl.h"

#include <QDebug>
#include <QMetaEnum>

#include <unistd.h>

namespace screen_capture_impl {

DesktopPortalScreenCaptureTargetSelector::DesktopPortalScreenCaptureTargetSelector(QObject *parent)
    : QObject(parent)
{
}

// Disconnecting first keeps signals emitted during the deletion from reaching a selector that is
// itself being destroyed. Deleting the child here also takes it off the parent's list, so QObject
// does not delete it a second time.
DesktopPortalScreenCaptureTargetSelector::~DesktopPortalScreenCaptureTargetSelector()
{
    if (m_screenCast) {
        disconnect(m_screenCast, nullptr, this, nullptr);
        delete m_screenCast;
    }
}

void DesktopPortalScreenCaptureTargetSelector::startScreenCaptureTargetSelection()
{
    // Queued so that even an immediate failure is reported after this call has returned, never
    // from inside it. The method is found by name at run time, so renaming it without changing the
    // string would still compile but no longer start anything.
    QMetaObject::invokeMethod(this, "beginScreenCaptureTargetSelection", Qt::QueuedConnection);
}

void DesktopPortalScreenCaptureTargetSelector::beginScreenCaptureTargetSelection()
{
    if (!DesktopPortalScreenCast::isScreenCastSupported()) {
        qCritical() << "ScreenCast not supported";
        emitNullScreenCaptureTarget();
        return;
    }
    m_screenCast = new DesktopPortalScreenCast(this);
    if (!m_screenCast->isValid()) {
        qCritical() << "ScreenCast desktop portal interface is invalid";
        emitNullScreenCaptureTarget();
        return;
    }
    // The handlers are connected before createSession() sends the first request, so no reply can
    // arrive unheard.
    connect(m_screenCast, &DesktopPortalScreenCast::sessionCreated, this,
            &DesktopPortalScreenCaptureTargetSelector::onScreenCastSessionCreated);
    connect(m_screenCast, &DesktopPortalScreenCast::sourcesSelected, this,
            &DesktopPortalScreenCaptureTargetSelector::onSourcesSelected);
    connect(m_screenCast, &DesktopPortalScreenCast::sessionStarted, this,
            &DesktopPortalScreenCaptureTargetSelector::onSessionStarted);
    connect(m_screenCast, &DesktopPortalScreenCast::pipewireRemoteOpened, this,
            &DesktopPortalScreenCaptureTargetSelector::onPipewireRemoteOpened);
    connect(m_screenCast, &DesktopPortalScreenCast::error, this, &DesktopPortalScreenCaptureTargetSelector::onError);
    m_screenCast->createSession();
}

void DesktopPortalScreenCaptureTargetSelector::onScreenCastSessionCreated(
    std::shared_ptr<DesktopPortalSession> session)
{
    if (!checkScreenCastInterface())
        return;
    // The session is kept because each later step needs its handle.
    m_session = std::move(session);
    m_screenCast->selectSources(m_session->handle());
}

void DesktopPortalScreenCaptureTargetSelector::onSourcesSelected()
{
    if (!checkScreenCastInterface() || !checkScreenCastSession())
        return;
    m_screenCast->start(m_session->handle());
}

void DesktopPortalScreenCaptureTargetSelector::onSessionStarted(const ScreenCastStreamDescription &streamDesc)
{
    if (!checkScreenCastInterface() || !checkScreenCastSession())
        return;
    // The signal's argument is only a reference, so a copy is kept for the worker and the target
    // built in the last step.
    m_streamDescription = std::make_shared<ScreenCastStreamDescription>(streamDesc);
    m_screenCast->openPipewireRemote(m_session->handle());
}

void DesktopPortalScreenCaptureTargetSelector::onPipewireRemoteOpened(int fd)
{
    if (!checkScreenCastInterface() || !checkScreenCastSession()) {
        ::close(fd); // no worker takes it
        return;
    }
    auto worker = std::make_shared<PipewireScreenCapturerWorker>();
    // The worker reads the stream description here, so this has to come before the description is
    // moved into the target.
    if (!worker->init(*m_streamDescription, fd)) {
        emitNullScreenCaptureTarget();
        return;
    }
    // Session, description and worker go into the target together, so the capture can go on
    // without this selector.
    auto impl = std::make_shared<WaylandScreenCaptureTargetImpl>(std::move(m_session), std::move(m_streamDescription),
                                                                 std::move(worker));
    finish(ScreenCaptureTargetPrivate::makeTarget(std::move(impl)));
}

void DesktopPortalScreenCaptureTargetSelector::onError(DesktopPortalScreenCastError errorType,
                                                       const QString &errorMessage)
{
    // Cancelling is an ordinary choice by the user, so it gives a Null target without an error in
    // the log.
    if (errorType != desktop_portal_screen_cast_error::StartCanceled) {
        // valueToKey() returns null for a value that has no key, hence the question mark as a
        // fallback below.
        const char *name = QMetaEnum::fromType<DesktopPortalScreenCastError>().valueToKey(errorType);
        qCritical().nospace().noquote() << "Screen cast target selection error: " << (name ? name : "?") << ": "
                                        << errorMessage;
    }
    emitNullScreenCaptureTarget();
}

void DesktopPortalScreenCaptureTargetSelector::emitNullScreenCaptureTarget()
{
    finish(ScreenCaptureTarget());
}

void DesktopPortalScreenCaptureTargetSelector::finish(const ScreenCaptureTarget &target)
{
    // Drops a second outcome, such as an error that arrives after a failed check has already
    // reported Null.
    if (m_isFinished)
        return;
    m_isFinished = true;
    // The flag is set and the portal cut off before the signal goes out, so a late reply cannot
    // start another step and a receiver that calls back in finds the selection finished.
    if (m_screenCast)
        disconnect(m_screenCast, nullptr, this, nullptr);
    emit screenCaptureTargetSelected(target);
}

// Tests the portal object again at each step, since it can become invalid between two replies. On
// failure this has already reported the Null target, so the caller just returns.
bool DesktopPortalScreenCaptureTargetSelector::checkScreenCastInterface()
{
    if (m_screenCast && m_screenCast->isValid())
        return true;
    qCritical() << "ScreenCast interface became invalid";
    emitNullScreenCaptureTarget();
    return false;
}

// Like the interface check, this reports the failure itself. It also catches a step that arrives
// before a session has been stored.
bool DesktopPortalScreenCaptureTargetSelector::checkScreenCastSession()
{
    if (m_session && m_session->isValid())
        return true;
    qCritical() << "ScreenCast session became invalid";
    emitNullScreenCaptureTarget();
    return false;
}

} // namespace screen_capture_impl
