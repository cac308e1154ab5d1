/*
 * Plays the desktop portal's ScreenCast interface on a given bus from a thread of its own.
 * CreateSession, SelectSources and Start prepare their results and pass them to one shared helper,
 * which records the call and sends the method reply and the Response signal in the scripted order;
 * OpenPipeWireRemote replies directly with a descriptor. Scripts and records are shared with the
 * test's thread under the portal's mutex, which is not recursive, so slots release it before they
 * call the helper. Construction and teardown run their bus work on the portal's thread and wait
 * for it.
 */
#include "testkit/FakeScreenCastPortal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QTimer>

#include <atomic>

#include <unistd.h>

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString ObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// Leaves the client time to read the request path from the reply and subscribe to it before the
// Response is sent.
constexpr int OwnPathResponseDelayMs = 300;

// Goes over the bus as the structure (ua{sv}); a list of these forms the "streams" value of Start.
struct FakePortalStream
{
    quint32 nodeId = 0;
    QVariantMap properties;
};

// Goes over the bus as the structure (ii).
struct FakePortalIntPair
{
    int first = 0;
    int second = 0;
};

// The order of the fields here fixes the D-Bus signature, and the reading operator must use the
// same order.
QDBusArgument &operator<<(QDBusArgument &argument, const FakePortalStream &stream)
{
    argument.beginStructure();
    argument << stream.nodeId << stream.properties;
    argument.endStructure();
    return argument;
}

// Registering a type with QtDBus takes both operators, even for a type that is only sent.
const QDBusArgument &operator>>(const QDBusArgument &argument, FakePortalStream &stream)
{
    argument.beginStructure();
    argument >> stream.nodeId >> stream.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const FakePortalIntPair &pair)
{
    argument.beginStructure();
    argument << pair.first << pair.second;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, FakePortalIntPair &pair)
{
    argument.beginStructure();
    argument >> pair.first >> pair.second;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(FakePortalStream)
Q_DECLARE_METATYPE(FakePortalIntPair)

namespace testkit {

namespace {

// Must run before one of these types is marshalled. The static local makes repeated calls cheap
// and lets only one thread do the work.
void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<FakePortalStream>();
        qDBusRegisterMetaType<QList<FakePortalStream>>();
        qDBusRegisterMetaType<FakePortalIntPair>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

// One session object of the portal; lives on the portal's thread.
class FakeScreenCastSessionObject : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
    Q_PROPERTY(uint version READ version)

public:
    // The parent is the portal object, so sessions the client never closes are deleted along with
    // it.
    FakeScreenCastSessionObject(FakeScreenCastPortal *portal, const QString &path, QObject *parent)
        : QObject(parent)
        , m_portal(portal)
        , m_path(path)
    {
    }
    uint version() const { return 1; }

public slots:
    void Close()
    {
        {
            // The count is kept in the portal under the path, so closeCount() still answers once
            // this object is gone.
            QMutexLocker locker(&m_portal->m_mutex);
            ++m_portal->m_closeCounts[m_path];
        }
        QDBusConnection(m_portal->m_connectionName).unregisterObject(m_path);
        // The object is still running its own slot, so it cannot be deleted directly.
        deleteLater();
    }

private:
    FakeScreenCastPortal *m_portal;
    QString m_path;
};

// The portal object with the ScreenCast interface; lives on the portal's thread.
class FakeScreenCastPortalObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.ScreenCast")
    Q_PROPERTY(uint AvailableSourceTypes READ availableSourceTypes)
    Q_PROPERTY(uint AvailableCursorModes READ availableCursorModes)
    Q_PROPERTY(uint version READ version)

public:
    explicit FakeScreenCastPortalObject(FakeScreenCastPortal *portal)
        : m_portal(portal)
    {
    }

    uint availableSourceTypes() const
    {
        QMutexLocker locker(&m_portal->m_mutex);
        return m_portal->m_sourceTypes;
    }
    uint availableCursorModes() const
    {
        QMutexLocker locker(&m_portal->m_mutex);
        return m_portal->m_cursorModes;
    }
    uint version() const { return 4; }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap &options)
    {
        QVariantMap results;
        {
            QMutexLocker locker(&m_portal->m_mutex);
            // Any other answer creates no session, and the results stay empty.
            if (m_portal->m_answers[0] == FakeScreenCastPortal::Answer::Success) {
                // Sender ":1.42" with token "s" and next number 5 gives ".../session/1_42/s5". The
                // number keeps paths apart when a client reuses its token; it comes from the same
                // counter as the portal's own request paths.
                const QString path = ObjectPath + QStringLiteral("/session/") + escapedSender() + QLatin1Char('/')
                    + options.value(QStringLiteral("session_handle_token")).toString()
                    + QString::number(m_portal->m_nextId++);
                auto *session = new FakeScreenCastSessionObject(m_portal, path, this);
                // Registered before the Response is sent, so the client can call the session as
                // soon as it learns the handle.
                QDBusConnection(m_portal->m_connectionName)
                    .registerObject(path, session,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
                m_portal->m_sessions.append(path);
                results.insert(QStringLiteral("session_handle"), path);
            }
        }
        // Called after the block above has released the mutex, because the helper locks it again.
        answer(FakeScreenCastPortal::Method::CreateSession, QString(), options, results);
        // This empty path never reaches the client: the helper has sent an error or has taken over
        // the reply.
        return {};
    }

    QDBusObjectPath SelectSources(const QDBusObjectPath &session, const QVariantMap &options)
    {
        // The session is not checked against the created ones; a test finds a wrong handle in the
        // recorded call.
        answer(FakeScreenCastPortal::Method::SelectSources, session.path(), options, {});
        return {};
    }

    QDBusObjectPath Start(const QDBusObjectPath &session, const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow);
        QVariantMap results;
        {
            QMutexLocker locker(&m_portal->m_mutex);
            // A value set by the test is sent unchanged, whatever its type, so malformed results
            // can be scripted too.
            if (m_portal->m_streamsValue.isValid()) {
                results.insert(QStringLiteral("streams"), m_portal->m_streamsValue);
            } else {
                // The public Stream type has no D-Bus marshalling, so its fields are copied into
                // the registered type. With no streams set, the client gets an empty list of the
                // right type.
                QList<FakePortalStream> streams;
                for (const FakeScreenCastPortal::Stream &stream : m_portal->m_streams)
                    streams.append({stream.nodeId, stream.properties});
                results.insert(QStringLiteral("streams"), QVariant::fromValue(streams));
            }
        }
        answer(FakeScreenCastPortal::Method::Start, session.path(), options, results);
        return {};
    }

    QDBusUnixFileDescriptor OpenPipeWireRemote(const QDBusObjectPath &session, const QVariantMap &options)
    {
        FakeScreenCastPortal::Answer answerKind;
        // Copied under the mutex but run after it is released, so the opener may take its time or
        // call the portal's own methods without a deadlock.
        std::function<int()> opener;
        {
            QMutexLocker locker(&m_portal->m_mutex);
            m_portal->m_calls.append({FakeScreenCastPortal::Method::OpenPipeWireRemote, session.path(), options, {}});
            // Index 3 is OpenPipeWireRemote in the Method enum; the order of the enum and this
            // index must stay in step.
            answerKind = m_portal->m_answers[3];
            opener = m_portal->m_remoteOpener;
        }
        // This method has no Response to carry a code, so Cancel and End also become an error
        // reply.
        if (answerKind != FakeScreenCastPortal::Answer::Success) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("No remote for this session"));
            return {};
        }
        // Without an opener the client gets the same error as when opening fails. A valid
        // descriptor passes into this method's ownership.
        const int fd = opener ? opener() : -1;
        if (fd < 0) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("The remote could not be opened"));
            return {};
        }
        // The wrapper holds its own copy, so closing the original avoids a leak and leaves the one
        // being sent open.
        QDBusUnixFileDescriptor descriptor(fd); // a duplicate
        ::close(fd);
        return descriptor;
    }

private:
    QString escapedSender() const
    {
        // Turns the caller's unique name into a path element, ":1.42" into "1_42". It reads the
        // current message, so it works only while a D-Bus call is being handled.
        QString sender = message().service();
        if (sender.startsWith(QLatin1Char(':')))
            sender.remove(0, 1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        return sender;
    }

    void answer(FakeScreenCastPortal::Method method, const QString &session, const QVariantMap &options,
                const QVariantMap &results)
    {
        FakeScreenCastPortal::Answer answerKind;
        bool responseFirst;
        bool ownPath;
        QString path;
        {
            // Takes all settings in one go, so a setter running meanwhile cannot mix two scripts
            // within one call.
            QMutexLocker locker(&m_portal->m_mutex);
            answerKind = m_portal->m_answers[int(method)];
            responseFirst = m_portal->m_isResponseBeforeReply;
            ownPath = m_portal->m_isOwnRequestPaths;
            // A portal-chosen path looks like ".../request/own/7". The documented one is built
            // from sender and handle_token, such as ".../request/1_42/t", so the client can work
            // it out and subscribe before it calls.
            path = m_portal->m_isOwnRequestPaths
                ? ObjectPath + QStringLiteral("/request/own/") + QString::number(m_portal->m_nextId++)
                : ObjectPath + QStringLiteral("/request/") + escapedSender() + QLatin1Char('/')
                    + options.value(QStringLiteral("handle_token")).toString();
            // Recorded before anything is sent: once a client has its reply, calls() already shows
            // the call. Refused calls are listed too.
            m_portal->m_calls.append({method, session, options, path});
        }
        if (answerKind == FakeScreenCastPortal::Answer::CallError) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("The portal refused the call"));
            return;
        }
        // Stops QtDBus from replying when the slot returns, which leaves the order of reply and
        // Response to the code below.
        setDelayedReply(true);
        QDBusConnection bus(m_portal->m_connectionName);
        const QDBusMessage reply = message().createReply(QVariant::fromValue(QDBusObjectPath(path)));
        QDBusMessage response = QDBusMessage::createSignal(path, RequestInterface, QStringLiteral("Response"));
        const uint code = answerKind == FakeScreenCastPortal::Answer::Success ? 0
            : answerKind == FakeScreenCastPortal::Answer::Cancel             ? 1
                                                                               : 2;
        response << code << results;
        // Checked first, so setResponseBeforeReply() has no effect while the portal chooses its
        // own paths.
        if (ownPath) {
            // A portal of the older kind: the client learns the request path from the reply
            // only, so the Response comes later, as after the user's answer in a dialog.
            bus.send(reply);
            const QString name = m_portal->m_connectionName;
            // The lambda holds copies and does not touch the portal. With this object as context,
            // a Response still waiting when the object is deleted is dropped.
            QTimer::singleShot(OwnPathResponseDelayMs, this,
                               [name, response] { QDBusConnection(name).send(response); });
        } else if (responseFirst) {
            // Both messages leave through one connection and keep their order, so only a client
            // that subscribed before calling sees this Response.
            bus.send(response);
            bus.send(reply);
        } else {
            bus.send(reply);
            bus.send(response);
        }
    }

    FakeScreenCastPortal *m_portal;
};

// A portal without ScreenCast.
class FakeSettingsPortalObject : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public slots:
    QString Read(const QString &, const QString &) { return {}; }
};

FakeScreenCastPortal::FakeScreenCastPortal(const QString &busAddress, bool withScreenCast)
{
    // Done first, so the types are known before a client can call.
    registerTypes();
    static std::atomic<int> counter{0};
    m_connectionName = QStringLiteral("fake-screen-cast-portal-%1").arg(++counter);
    m_object = new FakeScreenCastPortalObject(this);
    // The ScreenCast object is created in either case, as the thread's work is invoked on it; only
    // the exported object differs.
    QObject *exported = m_object;
    if (!withScreenCast)
        exported = new FakeSettingsPortalObject;
    // As a child, the settings object moves to the thread together with its parent and is deleted
    // with it.
    if (exported != m_object)
        exported->setParent(m_object);
    m_object->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("FakeScreenCastPortal"));
    m_thread.start();
    // Waits until registration has succeeded or failed, so isRegistered() needs no lock
    // afterwards.
    QMetaObject::invokeMethod(
        m_object,
        [this, busAddress, exported] {
            QDBusConnection connection = QDBusConnection::connectToBus(busAddress, m_connectionName);
            if (!connection.isConnected())
                return;
            m_isRegistered = connection.registerService(ServiceName)
                && connection.registerObject(ObjectPath, exported,
                                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        },
        Qt::BlockingQueuedConnection);
}

FakeScreenCastPortal::~FakeScreenCastPortal()
{
    QMetaObject::invokeMethod(
        m_object,
        [this] {
            QDBusConnection connection(m_connectionName);
            // The whole tree, because sessions still open are registered below this path.
            connection.unregisterObject(ObjectPath, QDBusConnection::UnregisterTree);
            connection.unregisterService(ServiceName);
            QDBusConnection::disconnectFromBus(m_connectionName);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // Runs after the thread has ended, so no slot can be active; open sessions go with it as
    // children.
    delete m_object;
}

void FakeScreenCastPortal::setAvailableSourceTypes(uint types)
{
    QMutexLocker locker(&m_mutex);
    m_sourceTypes = types;
}

void FakeScreenCastPortal::setAvailableCursorModes(uint modes)
{
    QMutexLocker locker(&m_mutex);
    m_cursorModes = modes;
}

void FakeScreenCastPortal::setAnswer(Method method, Answer answer)
{
    QMutexLocker locker(&m_mutex);
    // The enum value is the index, so a new method also needs another entry in the array.
    m_answers[int(method)] = answer;
}

void FakeScreenCastPortal::setResponseBeforeReply(bool before)
{
    QMutexLocker locker(&m_mutex);
    m_isResponseBeforeReply = before;
}

void FakeScreenCastPortal::setOwnRequestPaths(bool own)
{
    QMutexLocker locker(&m_mutex);
    m_isOwnRequestPaths = own;
}

void FakeScreenCastPortal::setStreams(const QList<Stream> &streams)
{
    QMutexLocker locker(&m_mutex);
    m_streams = streams;
    // Drops an earlier raw value, which would otherwise win over these streams in Start.
    m_streamsValue = QVariant();
}

void FakeScreenCastPortal::setStreamsValue(const QVariant &value)
{
    QMutexLocker locker(&m_mutex);
    // An invalid QVariant brings back the list given to setStreams().
    m_streamsValue = value;
}

void FakeScreenCastPortal::setRemoteOpener(std::function<int()> opener)
{
    QMutexLocker locker(&m_mutex);
    m_remoteOpener = std::move(opener);
}

QList<FakeScreenCastPortal::Call> FakeScreenCastPortal::calls() const
{
    QMutexLocker locker(&m_mutex);
    return m_calls;
}

QList<FakeScreenCastPortal::Call> FakeScreenCastPortal::calls(Method method) const
{
    QMutexLocker locker(&m_mutex);
    QList<Call> result;
    for (const Call &call : m_calls) {
        if (call.method == method)
            result.append(call);
    }
    return result;
}

QStringList FakeScreenCastPortal::sessions() const
{
    QMutexLocker locker(&m_mutex);
    // Closed sessions stay in the list, oldest first.
    return m_sessions;
}

int FakeScreenCastPortal::closeCount(const QString &sessionHandle) const
{
    QMutexLocker locker(&m_mutex);
    // Gives 0 for a handle that was never closed or is unknown.
    return m_closeCounts.value(sessionHandle);
}

bool FakeScreenCastPortal::emitSessionClosed(const QString &sessionHandle)
{
    // Only the signal is sent: the session object stays registered, and closeCount() does not
    // change.
    QDBusMessage signal = QDBusMessage::createSignal(sessionHandle, SessionInterface, QStringLiteral("Closed"));
    signal << QVariantMap();
    return QDBusConnection(m_connectionName).send(signal);
}

QVariant FakeScreenCastPortal::intPair(int first, int second)
{
    // This is static and may run before a portal exists, so it registers the types itself.
    registerTypes();
    return QVariant::fromValue(FakePortalIntPair{first, second});
}

} // namespace testkit

#include "FakeScreenCastPortal.moc"
