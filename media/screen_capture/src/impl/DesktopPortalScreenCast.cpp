/*
 * Walks the portal from a new session to a PipeWire file descriptor. createSession(),
 * selectSources() and start() share one path: prepareRequest() subscribes to a request path
 * computed in advance, sendRequest() sends the method, and success comes from the Response signal,
 * not from the method reply. m_pending keeps one entry per step, and its isWaiting flag settles
 * the race between reply and Response. openPipewireRemote() takes no part in this, as its reply
 * carries the result. The later calls need the handle of the session made by the first, and
 * nothing here starts the next step: the receiver of the signals does.
 */
#include "impl/DesktopPortalScreenCast.h"

#include "impl/PortalBus.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDebug>
#include <QUuid>

#include <unistd.h>

namespace screen_capture_impl {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenCastInterface = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString ResponseSignal = QStringLiteral("Response");
const QString ResponseSignature = QStringLiteral("ua{sv}");
const QString HandleTokenKey = QStringLiteral("handle_token");

// Registered at load time so that the enum can travel as an error() argument through queued
// connections.
const int s_errorMetaType = qRegisterMetaType<DesktopPortalScreenCastError>();

// The three steps answered by a Response, in step order.
struct StepInfo
{
    // Also used as the method name in error messages.
    const char *method;
    const char *tokenPrefix;
    // A SLOT() string. Connect and disconnect both take it from here, so the two match.
    const char *responseSlot;
    DesktopPortalScreenCastError failure;
};

// Indexed by the Step enum, so the rows must stay in the order of its enumerators.
const StepInfo Steps[] = {
    {"CreateSession", "createSessionRequest_", SLOT(onCreateSessionResponse(quint32, QVariantMap)),
     desktop_portal_screen_cast_error::SessionCreationFailed},
    {"SelectSources", "selectSourcesRequest_", SLOT(onSelectSourcesResponse(quint32, QVariantMap)),
     desktop_portal_screen_cast_error::SelectSourcesFailed},
    {"Start", "startRequest_", SLOT(onStartResponse(quint32, QVariantMap)),
     desktop_portal_screen_cast_error::StartFailed},
};

// Called for non-zero codes only. "Start" with code 1 gives "Start request was canceled"; with 2
// or more it gives "Start request was ended by the system".
QString responseFailureText(const char *method, quint32 responseCode)
{
    return QString::fromLatin1(method)
        + (responseCode == 1 ? QStringLiteral(" request was canceled") : QStringLiteral(" request was ended by the system"));
}

} // namespace

DesktopPortalScreenCast::DesktopPortalScreenCast(QObject *parent)
    : QObject(parent)
    , m_interface(new QDBusInterface(PortalService, PortalPath, ScreenCastInterface, portalBus()))
{
}

DesktopPortalScreenCast::~DesktopPortalScreenCast()
{
    // The subscriptions go first, because dropping them uses the connection held by m_interface.
    for (int step = 0; step < StepCount; ++step)
        disconnectFromRequestResponseSignal(Step(step));
    delete m_interface;
}

bool DesktopPortalScreenCast::isValid() const
{
    // Qt accepts an interface the object's introspection does not name, with nothing in it.
    return m_interface && m_interface->isValid()
        && m_interface->metaObject()->indexOfProperty("AvailableSourceTypes") >= 0;
}

// The property read is a blocking D-Bus call. The 0 of an invalid interface means that no source
// can be requested.
uint DesktopPortalScreenCast::availableSourceTypes() const
{
    return isValid() ? m_interface->property("AvailableSourceTypes").toUInt() : 0;
}

// With 0 from an invalid interface, cursorModeToRequest() falls back to 1.
uint DesktopPortalScreenCast::availableCursorModes() const
{
    return isValid() ? m_interface->property("AvailableCursorModes").toUInt() : 0;
}

uint DesktopPortalScreenCast::version() const
{
    return isValid() ? m_interface->property("version").toUInt() : 0;
}

// Uses a client of its own that lives only for this check, so a selection in progress is not
// touched. Building it and reading the property block the caller on D-Bus.
bool DesktopPortalScreenCast::isScreenCastSupported()
{
    DesktopPortalScreenCast screenCast(nullptr);
    return screenCast.isValid() && sourceTypesToRequest(screenCast.availableSourceTypes()) != 0;
}

// Bits of other source kinds are masked out, so SelectSources asks for nothing the portal did not
// offer. A result of 0 means there is nothing to capture.
uint DesktopPortalScreenCast::sourceTypesToRequest(uint availableSourceTypes)
{
    return availableSourceTypes & (screen_cast_source_type::Monitor | screen_cast_source_type::Window);
}

// Takes the first offered mode in the order 4, 2, 1: an offer of 7 gives 4, 3 gives 2, and both 1
// and 0 give 1.
uint DesktopPortalScreenCast::cursorModeToRequest(uint availableCursorModes)
{
    if (availableCursorModes & 4)
        return 4;
    if (availableCursorModes & 2)
        return 2;
    return 1;
}

// Id128 yields 32 hex digits without braces or hyphens. The token becomes an element of a D-Bus
// object path, where only letters, digits and underscores are allowed.
QString DesktopPortalScreenCast::createToken() const
{
    return QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128));
}

// Computes where the portal will place the request object, so that it can be subscribed to before
// it exists. For the bus name ":1.42" and the token "startRequest_ab" the path is
// "/org/freedesktop/portal/desktop/request/1_42/startRequest_ab".
QString DesktopPortalScreenCast::requestPath(const QString &token) const
{
    QString sender = m_interface->connection().baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// On failure this has already emitted error(), so callers only return and must not report it
// again.
bool DesktopPortalScreenCast::connectToRequestResponseSignal(const QString &requestHandle, const QString &signature,
                                                             const char *slot)
{
    if (!m_interface->connection().connect(PortalService, requestHandle, RequestInterface, ResponseSignal, signature,
                                           this, slot)) {
        emit error(desktop_portal_screen_cast_error::ConnectionToResponseSignalFailed,
                   QStringLiteral("Failed to connect to Request::Response signal"));
        return false;
    }
    return true;
}

// The arguments must equal those of the connect, or the subscription would stay. The entry is
// reset in any case, which also clears isWaiting; for a step without a request that is all that
// happens.
void DesktopPortalScreenCast::disconnectFromRequestResponseSignal(Step step)
{
    PendingRequest &pending = m_pending[step];
    if (!pending.path.isEmpty() && m_interface) {
        m_interface->connection().disconnect(PortalService, pending.path, RequestInterface, ResponseSignal,
                                             ResponseSignature, this, Steps[step].responseSlot);
    }
    pending = PendingRequest();
}

// A leftover request of the same step is dropped first, so a repeated call cannot be answered by
// the earlier Response. The entry is filled only once the subscription stands; after false the
// step is not waiting and its call must not be sent.
bool DesktopPortalScreenCast::prepareRequest(Step step, const QString &handleToken)
{
    disconnectFromRequestResponseSignal(step);
    const QString path = requestPath(handleToken);
    if (!connectToRequestResponseSignal(path, ResponseSignature, Steps[step].responseSlot))
        return false;
    m_pending[step].path = path;
    m_pending[step].isWaiting = true;
    return true;
}

void DesktopPortalScreenCast::sendRequest(Step step, const QList<QVariant> &arguments)
{
    const QDBusPendingCall call
        = m_interface->asyncCallWithArgumentList(QString::fromLatin1(Steps[step].method), arguments);
    // The watcher is a child of this client, so a reply that comes after the client is gone
    // reaches nobody.
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    const char *finishedSlot = nullptr;
    switch (step) {
    case CreateSessionStep:
        finishedSlot = SLOT(onCreateSessionCallFinished(QDBusPendingCallWatcher *));
        break;
    case SelectSourcesStep:
        finishedSlot = SLOT(onSelectSourcesCallFinished(QDBusPendingCallWatcher *));
        break;
    case StartStep:
    // StepCount is no step and is not passed here; the label only makes the switch name every
    // enumerator.
    case StepCount:
        finishedSlot = SLOT(onStartCallFinished(QDBusPendingCallWatcher *));
        break;
    }
    connect(watcher, SIGNAL(finished(QDBusPendingCallWatcher *)), this, finishedSlot);
}

// Two separate tokens are sent: handle_token names the request object and must be the one
// prepareRequest() subscribed to, while session_handle_token is for the session itself.
void DesktopPortalScreenCast::createSession()
{
    const QString handleToken = QString::fromLatin1(Steps[CreateSessionStep].tokenPrefix) + createToken();
    if (!prepareRequest(CreateSessionStep, handleToken))
        return;
    QVariantMap options;
    options.insert(HandleTokenKey, handleToken);
    options.insert(QStringLiteral("session_handle_token"), QStringLiteral("DesktopPortalSession_") + createToken());
    sendRequest(CreateSessionStep, {options});
}

void DesktopPortalScreenCast::selectSources(const QDBusObjectPath &sessionHandle)
{
    const QString handleToken = QString::fromLatin1(Steps[SelectSourcesStep].tokenPrefix) + createToken();
    if (!prepareRequest(SelectSourcesStep, handleToken))
        return;
    QVariantMap options;
    options.insert(HandleTokenKey, handleToken);
    // Both offers are read from the portal at this point, with blocking property reads. One source
    // at most is asked for, which is why onStartResponse() can settle for the first stream.
    options.insert(QStringLiteral("types"), sourceTypesToRequest(availableSourceTypes()));
    options.insert(QStringLiteral("multiple"), false);
    options.insert(QStringLiteral("cursor_mode"), cursorModeToRequest(availableCursorModes()));
    sendRequest(SelectSourcesStep, {QVariant::fromValue(sessionHandle), options});
}

// The Response may take as long as the user needs to choose; no timer here limits the wait.
void DesktopPortalScreenCast::start(const QDBusObjectPath &sessionHandle)
{
    const QString handleToken = QString::fromLatin1(Steps[StartStep].tokenPrefix) + createToken();
    if (!prepareRequest(StartStep, handleToken))
        return;
    QVariantMap options;
    options.insert(HandleTokenKey, handleToken);
    sendRequest(StartStep, {QVariant::fromValue(sessionHandle), QString(), options});
}

// This method has no request object behind it, so there is no prepareRequest() and no entry in
// m_pending. The descriptor or the error comes with the method reply.
void DesktopPortalScreenCast::openPipewireRemote(const QDBusObjectPath &sessionHandle)
{
    QVariantMap options;
    options.insert(HandleTokenKey, QStringLiteral("openPipeWireRemoteRequest_") + createToken());
    const QDBusPendingCall call = m_interface->asyncCall(QStringLiteral("OpenPipeWireRemote"),
                                                         QVariant::fromValue(sessionHandle), options);
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            &DesktopPortalScreenCast::onOpenPipewireRemoteCallFinished);
}

void DesktopPortalScreenCast::onRequestCallFinished(Step step, QDBusPendingCallWatcher *watcher)
{
    // Deleted later, since this runs inside the watcher's own finished signal.
    watcher->deleteLater();
    PendingRequest &pending = m_pending[step];
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (!pending.isWaiting)
        return; // the Response came first
    if (reply.isError()) {
        // Ends the wait before error() is emitted, so a late Response is ignored and a slot may
        // start the step again.
        disconnectFromRequestResponseSignal(step);
        emit error(Steps[step].failure, QStringLiteral("Failed to call ") + QString::fromLatin1(Steps[step].method)
                       + QStringLiteral(" method: ") + reply.error().message());
        return;
    }
    // The usual case is a handle equal to the path already subscribed to, and nothing has to move.
    const QString handle = reply.value().path();
    if (handle.isEmpty() || handle == pending.path)
        return;
    // A portal older than the documented request path names another object.
    disconnectFromRequestResponseSignal(step);
    // If this fails, error() has been emitted and the entry stays reset, so the step is over.
    if (!connectToRequestResponseSignal(handle, ResponseSignature, Steps[step].responseSlot))
        return;
    m_pending[step].path = handle;
    m_pending[step].isWaiting = true;
}

// Unsubscribes before the caller emits anything. A method reply that arrives later then finds
// isWaiting false and changes nothing.
bool DesktopPortalScreenCast::takeResponse(Step step)
{
    if (!m_pending[step].isWaiting)
        return false;
    disconnectFromRequestResponseSignal(step);
    return true;
}

void DesktopPortalScreenCast::onCreateSessionCallFinished(QDBusPendingCallWatcher *watcher)
{
    onRequestCallFinished(CreateSessionStep, watcher);
}

void DesktopPortalScreenCast::onSelectSourcesCallFinished(QDBusPendingCallWatcher *watcher)
{
    onRequestCallFinished(SelectSourcesStep, watcher);
}

void DesktopPortalScreenCast::onStartCallFinished(QDBusPendingCallWatcher *watcher)
{
    onRequestCallFinished(StartStep, watcher);
}

void DesktopPortalScreenCast::onCreateSessionResponse(quint32 responseCode, const QVariantMap &results)
{
    if (!takeResponse(CreateSessionStep))
        return;
    if (responseCode != 0) {
        emit error(desktop_portal_screen_cast_error::SessionCreationFailed,
                   responseFailureText(Steps[CreateSessionStep].method, responseCode));
        return;
    }
    // A missing handle gives an empty string, and QDBusObjectPath empties a malformed one. Both
    // lead to a session without an interface, which the isValid() check turns into an error.
    const QString handle = results.value(QStringLiteral("session_handle")).toString();
    const QDBusObjectPath path(handle);
    // Built without a parent, because the shared_ptr alone must own it.
    auto session = std::make_shared<DesktopPortalSession>(
        handle.isEmpty() || path.path().isEmpty() ? QDBusObjectPath() : path, nullptr);
    if (!session->isValid()) {
        emit error(desktop_portal_screen_cast_error::SessionCreationFailed,
                   QStringLiteral("Failed to create session interface object"));
        return;
    }
    emit sessionCreated(session);
}

void DesktopPortalScreenCast::onSelectSourcesResponse(quint32 responseCode, const QVariantMap &results)
{
    Q_UNUSED(results);
    if (!takeResponse(SelectSourcesStep))
        return;
    if (responseCode != 0) {
        emit error(desktop_portal_screen_cast_error::SelectSourcesFailed,
                   responseFailureText(Steps[SelectSourcesStep].method, responseCode));
        return;
    }
    emit sourcesSelected();
}

void DesktopPortalScreenCast::onStartResponse(quint32 responseCode, const QVariantMap &results)
{
    if (!takeResponse(StartStep))
        return;
    if (responseCode != 0) {
        // Only this step tells a cancel apart by error type. The other two report it as their
        // ordinary failure and differ just in the message.
        emit error(responseCode == 1 ? desktop_portal_screen_cast_error::StartCanceled
                                     : desktop_portal_screen_cast_error::StartFailed,
                   responseFailureText(Steps[StartStep].method, responseCode));
        return;
    }
    QList<ScreenCastStreamDescription> streams;
    const QVariant value = results.value(QStringLiteral("streams"));
    // The nested array arrives undecoded as a QDBusArgument. A missing "streams" entry skips the
    // block and ends as an empty list below.
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        // Anything but a(ua{sv}) is not read at all: the demarshaller asserts on a mismatch.
        if (argument.currentSignature() == QLatin1String("a(ua{sv})")) {
            argument.beginArray();
            while (!argument.atEnd()) {
                quint32 nodeId = 0;
                QVariantMap properties;
                argument.beginStructure();
                argument >> nodeId >> properties;
                argument.endStructure();
                // Node 0 is passed over: entries with nodes 0 and 57 leave one stream, 57.
                if (nodeId != 0)
                    streams.append(ScreenCastStreamDescription(nodeId, properties));
            }
            argument.endArray();
        }
    }
    if (streams.isEmpty()) {
        emit error(desktop_portal_screen_cast_error::StartFailed, QStringLiteral("Parsed 0 streams"));
        return;
    }
    // Further streams, if the portal sends them, are ignored.
    emit sessionStarted(streams.first());
}

void DesktopPortalScreenCast::onOpenPipewireRemoteCallFinished(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
    if (reply.isError()) {
        emit error(desktop_portal_screen_cast_error::OpenPipeWireRemoteFailed,
                   QStringLiteral("Failed to call OpenPipeWireRemote method: ") + reply.error().message());
        return;
    }
    // The reply may succeed and still carry no usable descriptor, hence the second check.
    QDBusUnixFileDescriptor descriptor = reply.argumentAt<0>();
    if (!descriptor.isValid()) {
        emit error(desktop_portal_screen_cast_error::OpenPipeWireRemoteFailed,
                   QStringLiteral("Pipewire socet fd is invalid"));
        return;
    }
    // Ownership of the descriptor passes to the receiver of the signal, which has to close it.
    emit pipewireRemoteOpened(descriptor.takeFileDescriptor());
}

} // namespace screen_capture_impl
