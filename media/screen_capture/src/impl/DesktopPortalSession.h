#pragma once

#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <memory>

class QDBusInterface;

namespace screen_capture_impl {

// One screen-cast session of the desktop portal. Releasing the last owner closes it on
// the portal; the portal may end it earlier, which closed() reports. closed() is emitted
// at most once.
class DesktopPortalSession : public QObject
{
    Q_OBJECT
public:
    DesktopPortalSession(const QDBusObjectPath &sessionHandle, QObject *parent);
    ~DesktopPortalSession() override;

    bool isValid() const;
    QDBusObjectPath handle() const;
    uint version() const;

    // Sends "Close" without waiting for its reply; a second call does nothing.
    void close();

signals:
    void closed();

private slots:
    void onScreenCastSessionClosed(const QVariantMap &details);

private:
    void emitClosedOnce();

    QDBusInterface *m_interface = nullptr;
    bool m_isClosedByPortal = false;
    bool m_isClosedEmitted = false;
};

} // namespace screen_capture_impl

Q_DECLARE_METATYPE(std::shared_ptr<screen_capture_impl::DesktopPortalSession>)
