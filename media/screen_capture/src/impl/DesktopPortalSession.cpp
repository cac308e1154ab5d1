/*
 * Ties one portal session handle to a D-Bus interface and reports its end through closed(). The
 * session can end from either side: close() ends it from here, and onScreenCastSessionClosed()
 * hears of it from the portal. Both go through emitClosedOnce(), whose flag keeps the second of
 * them silent.
 */
#include "impl/DesktopPortalSession.h"

#include "impl/PortalBus.h"

#include <QDBusInterface>
#include <QDBusMessage>
#include <QDebug>

namespace screen_capture_impl {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// Lets the shared pointer travel through queued signals and invoked methods.
const int s_sessionMetaType = qRegisterMetaType<std::shared_ptr<DesktopPortalSession>>();

} // namespace

DesktopPortalSession::DesktopPortalSession(const QDBusObjectPath &sessionHandle, QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = portalBus();
    // Leaves m_interface null, so isValid() is false and close() does nothing.
    if (sessionHandle.path().isEmpty())
        return;
    m_interface = new QDBusInterface(PortalService, sessionHandle.path(), SessionInterface, bus);
    if (!m_interface->isValid())
        return;
    if (!bus.connect(PortalService, sessionHandle.path(), SessionInterface, QStringLiteral("Closed"),
                     QStringLiteral("a{sv}"), this, SLOT(onScreenCastSessionClosed(QVariantMap)))) {
        qWarning() << "Failed to connect to Session::Closed signal";
    }
}

DesktopPortalSession::~DesktopPortalSession()
{
    close();
    delete m_interface;
}

bool DesktopPortalSession::isValid() const
{
    return m_interface && m_interface->isValid();
}

// The path is empty once close() has run, so read the handle before closing.
QDBusObjectPath DesktopPortalSession::handle() const
{
    if (!m_interface)
        return {};
    return QDBusObjectPath(m_interface->path());
}

uint DesktopPortalSession::version() const
{
    if (!m_interface)
        return 0;
    return m_interface->property("version").toUInt();
}

// The path is copied and the Closed subscription dropped while the interface still exists. The
// destructor calls this too, so releasing an open session also emits closed().
void DesktopPortalSession::close()
{
    if (!isValid())
        return;
    qDebug() << "Closing ScreenCast session...";
    QDBusConnection bus = m_interface->connection();
    const QString path = m_interface->path();
    bus.disconnect(PortalService, path, SessionInterface, QStringLiteral("Closed"), QStringLiteral("a{sv}"), this,
                   SLOT(onScreenCastSessionClosed(QVariantMap)));
    // The portal ended a session it closed itself; never wait for the reply on the GUI thread.
    if (!m_isClosedByPortal)
        bus.send(QDBusMessage::createMethodCall(PortalService, path, SessionInterface, QStringLiteral("Close")));
    delete m_interface;
    m_interface = nullptr;
    qDebug() << "ScreenCast Session closed";
    emitClosedOnce();
}

void DesktopPortalSession::onScreenCastSessionClosed(const QVariantMap &details)
{
    Q_UNUSED(details);
    qDebug() << "Session was closed by the system";
    // The interface stays in place; the flag only keeps close() from sending Close for a session
    // that is already gone.
    m_isClosedByPortal = true;
    emitClosedOnce();
}

void DesktopPortalSession::emitClosedOnce()
{
    if (m_isClosedEmitted)
        return;
    m_isClosedEmitted = true;
    emit closed();
}

} // namespace screen_capture_impl
