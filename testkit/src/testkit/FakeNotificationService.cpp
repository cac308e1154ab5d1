/*
 * Plays a desktop notification service on a given bus from a thread of its own. The constructor
 * connects and registers on that thread and returns once this is done or has failed. Client calls
 * then reach the exported object there, which reads the answers scripted by the setters and
 * records the call under the mutex that the test's getters also take. The destructor withdraws the
 * service on the same thread, then ends the thread and deletes the object.
 */
#include "testkit/FakeNotificationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>

#include <atomic>

namespace testkit {

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString InterfaceName = QStringLiteral("org.freedesktop.Notifications");

} // namespace

// The object on the bus; lives on the service's thread.
class FakeNotificationServiceObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit FakeNotificationServiceObject(FakeNotificationService *service) : m_service(service) {}

public slots:
    QStringList GetCapabilities()
    {
        QMutexLocker locker(&m_service->m_mutex);
        ++m_service->m_capabilitiesCallCount;
        // The call is already counted, so capabilitiesCallCount() includes refused ones. After
        // sendErrorReply QtDBus ignores the slot's return value.
        if (m_service->m_isCapabilitiesFailing) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("Capabilities are not available"));
            return {};
        }
        return m_service->m_capabilities;
    }

    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        FakeNotificationService::NotifyCall call;
        call.appName = appName;
        call.replacesId = replacesId;
        call.appIcon = appIcon;
        call.summary = summary;
        call.body = body;
        call.actions = actions;
        call.hints = hints;
        call.expireTimeout = expireTimeout;
        // Loaded before any reply goes out, so a client that deletes its temporary icon file after
        // the reply does not spoil the record, and before locking, so decoding does not hold up
        // the test's thread.
        if (!appIcon.isEmpty())
            call.icon = QImage(appIcon);

        QMutexLocker locker(&m_service->m_mutex);
        using Answer = FakeNotificationService::NotifyAnswer;
        Answer answer = m_service->m_notifyAnswer;
        // Settled per call: with actions or hints the call is refused, and a retry with both empty
        // gets an id.
        if (answer == Answer::ErrorWithOptionalArgs)
            answer = actions.isEmpty() && hints.isEmpty() ? Answer::Id : Answer::Error;
        switch (answer) {
        case Answer::Id:
            // Only answered calls use up an id; others keep answeredId 0. One refusal followed by
            // a success records 0, then 1.
            call.answeredId = m_service->m_nextId++;
            break;
        case Answer::Error:
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("The notification was refused"));
            break;
        case Answer::NoArguments:
            // Keeps QtDBus from turning the return value into a normal reply, so that the
            // hand-made one is the only one.
            setDelayedReply(true);
            connection().send(message().createReply());
            break;
        case Answer::WrongType:
            setDelayedReply(true);
            connection().send(message().createReply(QVariant(QStringList{QStringLiteral("no id")})));
            break;
        default:
            break;
        }
        // Error and malformed replies are already sent here, but the mutex is still held: a test
        // that has seen the reply and calls notifyCalls() waits for this entry.
        m_service->m_notifyCalls.append(call);
        return call.answeredId;
    }

private:
    FakeNotificationService *m_service;
};

FakeNotificationService::FakeNotificationService(const QString &busAddress)
{
    // QtDBus keeps connections by name for the whole process; a repeated name would give a second
    // instance the first one's connection.
    static std::atomic<int> counter{0};
    m_connectionName = QStringLiteral("fake-notification-service-%1").arg(++counter);
    m_object = new FakeNotificationServiceObject(this);
    m_object->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("FakeNotificationService"));
    m_thread.start();
    // Blocking lets isRegistered() and uniqueName() read their fields without the mutex: they are
    // written before the constructor returns and not changed later.
    QMetaObject::invokeMethod(
        m_object,
        [this, busAddress] {
            QDBusConnection connection = QDBusConnection::connectToBus(busAddress, m_connectionName);
            if (!connection.isConnected())
                return;
            m_uniqueName = connection.baseService();
            m_isRegistered = connection.registerService(ServiceName)
                && connection.registerObject(ObjectPath, m_object, QDBusConnection::ExportAllSlots);
        },
        Qt::BlockingQueuedConnection);
}

FakeNotificationService::~FakeNotificationService()
{
    // Needs the thread's event loop still running, so it must come before quit().
    QMetaObject::invokeMethod(
        m_object,
        [this] {
            QDBusConnection connection(m_connectionName);
            connection.unregisterObject(ObjectPath);
            connection.unregisterService(ServiceName);
            QDBusConnection::disconnectFromBus(m_connectionName);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // The thread is over: nothing else can touch the object.
    delete m_object;
}

void FakeNotificationService::setCapabilities(const QStringList &capabilities)
{
    QMutexLocker locker(&m_mutex);
    m_capabilities = capabilities;
}

void FakeNotificationService::setCapabilitiesFail(bool fail)
{
    QMutexLocker locker(&m_mutex);
    m_isCapabilitiesFailing = fail;
}

void FakeNotificationService::setNotifyAnswer(NotifyAnswer answer)
{
    QMutexLocker locker(&m_mutex);
    m_notifyAnswer = answer;
}

QList<FakeNotificationService::NotifyCall> FakeNotificationService::notifyCalls() const
{
    QMutexLocker locker(&m_mutex);
    return m_notifyCalls;
}

int FakeNotificationService::capabilitiesCallCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_capabilitiesCallCount;
}

bool FakeNotificationService::emitActionInvoked(uint id, const QString &actionKey)
{
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, InterfaceName, QStringLiteral("ActionInvoked"));
    signal << id << actionKey;
    // True means the message was queued for sending, not that a client received it. The id is not
    // compared with those handed out.
    return QDBusConnection(m_connectionName).send(signal);
}

bool FakeNotificationService::emitNotificationClosed(uint id, uint reason)
{
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, InterfaceName, QStringLiteral("NotificationClosed"));
    signal << id << reason;
    return QDBusConnection(m_connectionName).send(signal);
}

} // namespace testkit

#include "FakeNotificationService.moc"
