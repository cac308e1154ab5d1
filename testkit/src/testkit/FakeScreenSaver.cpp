/*
 * Answers GetActive on a bus from a worker thread, in the way the test has chosen. The constructor
 * starts the thread and runs the whole connection setup on it, so bus work and the test's own
 * blocking calls never wait on each other. The test's calls change the answer or the state under
 * m_mutex, and the bus object reads them under the same mutex for each question. The service and
 * interface names stay as constructed, so they are read without it.
 */
#include "testkit/FakeScreenSaver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <atomic>

namespace testkit {

namespace {

const QString ObjectPath = QStringLiteral("/ScreenSaver");

} // namespace

// The object on the bus; lives on the service's thread.
class FakeScreenSaverObject : public QDBusVirtualObject
{
public:
    explicit FakeScreenSaverObject(FakeScreenSaver *saver) : m_saver(saver) {}

    QString introspect(const QString &path) const override
    {
        if (path != ObjectPath)
            return {};
        QString xml = QStringLiteral("<interface name=\"%1\">\n"
                                     "  <method name=\"GetActive\"><arg type=\"b\" direction=\"out\"/></method>\n")
                          .arg(m_saver->m_setup.interface);
        if (m_saver->m_setup.offersSignal)
            xml += QStringLiteral("  <signal name=\"ActiveChanged\"><arg type=\"b\"/></signal>\n");
        return xml + QStringLiteral("</interface>\n");
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Returning false makes Qt reply with a D-Bus error, so a call with another interface or
        // member is neither counted nor left waiting.
        if (message.interface() != m_saver->m_setup.interface || message.member() != QLatin1String("GetActive"))
            return false;
        QMutexLocker locker(&m_saver->m_mutex);
        // Counted before the answer is chosen, so questions that get an error or no reply count
        // too.
        ++m_saver->m_getActiveCalls;
        switch (m_saver->m_answer) {
        case FakeScreenSaver::Answer::State:
            connection.send(message.createReply(QVariant(m_saver->m_setup.isActive)));
            break;
        case FakeScreenSaver::Answer::Error:
            connection.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("The screen saver is broken")));
            break;
        case FakeScreenSaver::Answer::Hang:
            m_held.append(message); // answered never; kept so that nothing replies for it
            break;
        }
        return true;
    }

private:
    FakeScreenSaver *m_saver;
    QList<QDBusMessage> m_held;
};

FakeScreenSaver::FakeScreenSaver(const QString &busAddress, const Setup &setup)
    : m_setup(setup)
{
    static std::atomic<int> counter{0};
    // Connection names are shared by the whole process, so the counter keeps two fakes from ending
    // up on one connection.
    m_connectionName = QStringLiteral("fake-screen-saver-%1").arg(++counter);
    m_object = new FakeScreenSaverObject(this);
    m_object->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("FakeScreenSaver"));
    m_thread.start();
    // The blocking call returns only when the lambda is done, so m_isRegistered is final before
    // the constructor ends and isRegistered() needs no lock.
    QMetaObject::invokeMethod(
        m_object,
        [this, busAddress] {
            QDBusConnection connection = QDBusConnection::connectToBus(busAddress, m_connectionName);
            // The service name is claimed last: a client that sees it appear finds the object
            // already in place. A failed step skips the ones after it.
            m_isRegistered = connection.isConnected()
                && connection.registerVirtualObject(ObjectPath, m_object)
                && connection.registerService(m_setup.service);
        },
        Qt::BlockingQueuedConnection);
}

// The order matters: the bus is left on the service's thread while its event loop still runs, then
// the loop is ended and waited for, and only then is the object deleted, when no message can be in
// its handler.
FakeScreenSaver::~FakeScreenSaver()
{
    QMetaObject::invokeMethod(
        m_object,
        [this] {
            QDBusConnection connection(m_connectionName);
            connection.unregisterObject(ObjectPath);
            connection.unregisterService(m_setup.service);
            QDBusConnection::disconnectFromBus(m_connectionName);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_object;
}

bool FakeScreenSaver::unregisterService()
{
    // The lambda may write to this local by reference because the call blocks until it has run.
    // Calling this from the service's own thread would deadlock.
    bool done = false;
    QMetaObject::invokeMethod(
        m_object, [&] { done = QDBusConnection(m_connectionName).unregisterService(m_setup.service); },
        Qt::BlockingQueuedConnection);
    return done;
}

bool FakeScreenSaver::registerService()
{
    bool done = false;
    QMetaObject::invokeMethod(
        m_object, [&] { done = QDBusConnection(m_connectionName).registerService(m_setup.service); },
        Qt::BlockingQueuedConnection);
    return done;
}

void FakeScreenSaver::setAnswer(Answer answer)
{
    QMutexLocker locker(&m_mutex);
    m_answer = answer;
}

void FakeScreenSaver::setActive(bool isActive)
{
    {
        // The state changes before the signal goes out, so a client that asks GetActive on hearing
        // ActiveChanged gets the new value.
        QMutexLocker locker(&m_mutex);
        m_setup.isActive = isActive;
    }
    if (!m_setup.offersSignal)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, m_setup.interface, QStringLiteral("ActiveChanged"));
    signal << isActive;
    QDBusConnection(m_connectionName).send(signal);
}

int FakeScreenSaver::getActiveCalls() const
{
    QMutexLocker locker(&m_mutex);
    return m_getActiveCalls;
}

} // namespace testkit
