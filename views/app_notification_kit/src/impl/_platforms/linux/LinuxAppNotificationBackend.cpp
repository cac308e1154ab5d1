/*
 * Sends notifications to the desktop's service through asynchronous session D-Bus calls and opens
 * a notification's URL when the user activates it. A delivery reads the service's capabilities,
 * writes the icon file on the thread pool if there is an icon, then sends Notify. A failed send
 * that carried actions or hints is repeated once without them, and a final failure goes to the Qt
 * popups. Each delivery holds one in-flight slot from the capabilities call to finishDelivery().
 * Accepted notifications with an action are remembered by id until they are activated, closed or
 * pushed out by newer ones.
 */
#include "impl/_platforms/linux/LinuxAppNotificationBackend.h"

#include "impl/_platforms/linux/LinuxRuntimeInfo.h"
#include "impl/_platforms/qt/QtAppNotificationBackend.h"

#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace app_notification_kit_impl {

namespace {

constexpr const char *FallbackAppName = "Quillmarsh";
constexpr const char *DefaultActionKey = "default";
constexpr const char *DefaultActionLabel = "Open";

void logInfo(const QString &text)
{
    qInfo().noquote() << "[app_notification_kit_linux]" << text;
}

void logWarning(const QString &text)
{
    qWarning().noquote() << "[app_notification_kit_linux]" << text;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString displayList(const QStringList &list)
{
    return list.isEmpty() ? QStringLiteral("<empty>") : list.join(QStringLiteral(", "));
}

// For the log only: a silent notification gives suppress-sound=true, an empty map gives <empty>.
QString hintInfo(const QVariantMap &hints)
{
    QStringList parts;
    for (auto it = hints.cbegin(); it != hints.cend(); ++it)
        parts.append(QStringLiteral("%1=%2").arg(it.key(), it.value().toString()));
    return displayList(parts);
}

// Used both to offer the action and to remember the id, so the two decisions follow the same rule.
bool hasActivationUrl(const AppNotification &notification)
{
    return notification.activationUrl().isValid() && !notification.activationUrl().isEmpty();
}

QDBusMessage capabilitiesCall()
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(LinuxAppNotificationBackend::ServiceName),
                                          QString::fromLatin1(LinuxAppNotificationBackend::ObjectPath),
                                          QString::fromLatin1(LinuxAppNotificationBackend::InterfaceName),
                                          QStringLiteral("GetCapabilities"));
}

// The icon as a PNG file of its own in the temporary folder; empty when it cannot be
// written. Runs on the thread pool.
QString writeIconFile(const QImage &icon)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ombrix-notification-XXXXXX.png"));
    // The file must outlive this function, because the service is given only its path; ~Delivery()
    // removes it later.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    // Buffered data may fail to reach the disk only at the flush, so that is checked too. The
    // partial file has to be removed by hand, since automatic removal is off.
    if (!icon.save(&file, "PNG") || !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

// Made on first use, so it does not depend on the order in which static objects are initialised;
// returned by reference so that setDefaultBusProvider() can replace the content.
LinuxAppNotificationBackend::BusProvider &defaultBusProvider()
{
    static LinuxAppNotificationBackend::BusProvider provider;
    return provider;
}

void removeIconFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // The pool keeps file work off the calling thread. The path is captured by value because the
    // Delivery that owned it is being destroyed. Without an application object the file is removed
    // directly.
    if (QCoreApplication::instance())
        QThreadPool::globalInstance()->start([path] { QFile::remove(path); });
    else
        QFile::remove(path);
}

} // namespace

// One notification on its way to the service: what is sent, and the icon file that
// lives until the service has answered.
struct LinuxAppNotificationBackend::Delivery
{
    explicit Delivery(const AppNotification &notification) : notification(notification) {}
    // Runs when the last callback sharing this delivery is gone, so the icon stays available
    // through a retry and is removed after success and failure alike.
    ~Delivery() { removeIconFile(iconPath); }

    // A copy, because the caller's object may be gone before the service answers.
    AppNotification notification;
    QStringList actions;
    QVariantMap hints;
    // True when the service reads the body as markup, so that plain text has to be escaped first.
    bool isBodyMarkup = false;
    QString iconPath;
};

LinuxAppNotificationBackend::LinuxAppNotificationBackend(BusProvider busProvider, QObject *parent)
    : AppNotificationBackend(parent)
    , m_busProvider(std::move(busProvider))
{
}

void LinuxAppNotificationBackend::setDefaultBusProvider(const BusProvider &provider)
{
    // Read only when a backend without a provider of its own first needs the bus; a backend that
    // already has its connection keeps it.
    defaultBusProvider() = provider;
}

LinuxAppNotificationBackend::~LinuxAppNotificationBackend() = default;

QString LinuxAppNotificationBackend::appName()
{
    // A missing application object and an empty application name both end in the fallback, so the
    // service gets a non-empty name.
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return name.isEmpty() ? QString::fromLatin1(FallbackAppName) : name;
}

// Connects on first use rather than in the constructor, since the backend may be made before the
// application object. The first result is kept even if it is not connected, so callers check
// isConnected() themselves.
QDBusConnection LinuxAppNotificationBackend::bus()
{
    if (m_bus)
        return *m_bus;
    if (m_busProvider)
        m_bus = m_busProvider();
    else if (defaultBusProvider())
        m_bus = defaultBusProvider()();
    else
        m_bus = QDBusConnection::sessionBus();
    // Reached once per backend, because m_bus is now set; the signal handlers below are therefore
    // connected once and an action is not handled twice.
    logInfo(QStringLiteral("Initializing Linux notification backend: session_dbus_connected=%1; %2")
                .arg(yesNo(m_bus->isConnected()), linux_runtime_info::runtimeInfo()));
    // Only the owner of the service name may activate or close a notification.
    m_bus->connect(QString::fromLatin1(ServiceName), QString::fromLatin1(ObjectPath), QString::fromLatin1(InterfaceName),
                   QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint,QString)));
    m_bus->connect(QString::fromLatin1(ServiceName), QString::fromLatin1(ObjectPath), QString::fromLatin1(InterfaceName),
                   QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint,uint)));
    return *m_bus;
}

bool LinuxAppNotificationBackend::isNativeSupported() const
{
    // bus() may have to create the connection and attach the signals, which a const method could
    // not do otherwise.
    QDBusConnection connection = const_cast<LinuxAppNotificationBackend *>(this)->bus();
    if (!connection.isConnected()) {
        logInfo(QStringLiteral("Linux native notification support check: session_dbus_connected=no; %1")
                    .arg(linux_runtime_info::runtimeInfo()));
        return false;
    }
    QDBusInterface interface(QString::fromLatin1(ServiceName), QString::fromLatin1(ObjectPath),
                             QString::fromLatin1(InterfaceName), connection);
    // Waits for the answer, unlike the calls made while showing a notification. A valid reply
    // counts as support even if its list is empty.
    const QDBusReply<QStringList> reply = interface.call(QDBus::AutoDetect, QStringLiteral("GetCapabilities"));
    if (!reply.isValid())
        logWarning(QStringLiteral("Linux notification capabilities check failed: %1: %2")
                       .arg(reply.error().name(), reply.error().message()));
    logInfo(QStringLiteral("Linux native notification support check: supported=%1; capabilities=%2")
                .arg(yesNo(reply.isValid()), displayList(reply.isValid() ? reply.value() : QStringList())));
    return reply.isValid();
}

void LinuxAppNotificationBackend::show(const AppNotification &notification)
{
    showNative(notification);
}

void LinuxAppNotificationBackend::showNative(const AppNotification &notification)
{
    QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        logWarning(QStringLiteral("Linux notification session D-Bus is not connected."));
        showFallback(notification);
        return;
    }
    // Bounds the deliveries kept waiting for a service that does not answer; a notification above
    // the limit goes straight to the popups and takes no slot.
    if (m_notificationsInFlight >= MaxNotificationsInFlight) {
        logWarning(QStringLiteral("Linux notification service has not answered %1 notifications yet.")
                       .arg(m_notificationsInFlight));
        showFallback(notification);
        return;
    }
    // From here on each path must reach finishDelivery() exactly once, or the slot is lost and the
    // limit is reached too early. The early returns above come before the count for that reason.
    ++m_notificationsInFlight;
    auto delivery = std::make_shared<Delivery>(notification);
    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(capabilitiesCall()), this);
    // The lambda shares ownership of the delivery, which keeps it alive between the steps. With
    // this object as context, the lambda does not run after the backend is destroyed.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, delivery] {
        // Deleted later, not at once, because the watcher is still emitting the signal that runs
        // this code.
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isError()) {
            logWarning(QStringLiteral("Linux notification capabilities check failed: %1: %2")
                           .arg(reply.error().name(), reply.error().message()));
            // A failed query does not end the delivery: the notification is still sent, as plain
            // text and without an action.
            prepareDelivery(delivery, false, QStringList());
        } else {
            prepareDelivery(delivery, true, reply.value());
        }
    });
}

void LinuxAppNotificationBackend::prepareDelivery(const std::shared_ptr<Delivery> &delivery, bool areCapabilitiesRead,
                                                  const QStringList &capabilities)
{
    const AppNotification &notification = delivery->notification;
    // The list holds pairs of key and label, so these two entries make one action. It is left
    // empty if the service does not announce actions.
    if (hasActivationUrl(notification) && capabilities.contains(QStringLiteral("actions")))
        delivery->actions = {QString::fromLatin1(DefaultActionKey), QString::fromLatin1(DefaultActionLabel)};
    // Added without asking the capabilities; if the service refuses the message, the retry below
    // leaves the hint out.
    if (notification.isSilent())
        delivery->hints.insert(QStringLiteral("suppress-sound"), true);
    delivery->isBodyMarkup = capabilities.contains(QStringLiteral("body-markup"));
    // Texts are logged by length only. Numbers are turned into strings so that one arg() call
    // fills all places at once, and a percent sign inside a value is not taken for a place marker.
    logInfo(QStringLiteral("Preparing Linux native notification: app_name=%1; title_length=%2; subtitle_length=%3; "
                           "message_length=%4; silent=%5; has_activation_url=%6; capabilities_available=%7; "
                           "capabilities=%8; actions=%9; hints=%10")
                .arg(appName(), QString::number(notification.title().size()),
                     QString::number(notification.subtitle().size()), QString::number(notification.message().size()),
                     yesNo(notification.isSilent()), yesNo(hasActivationUrl(notification)), yesNo(areCapabilitiesRead),
                     displayList(capabilities), displayList(delivery->actions), hintInfo(delivery->hints)));

    const auto send = [this, delivery] {
        sendNative(delivery, [this, delivery](bool isDelivered) {
            // A message without actions and hints would be repeated unchanged, so its failure is
            // final. A silent one with a URL may first go out with one action and one hint, then
            // with neither; a second failure ends in the popups.
            if (isDelivered || (delivery->actions.isEmpty() && delivery->hints.isEmpty())) {
                finishDelivery(delivery, isDelivered);
                return;
            }
            logWarning(QStringLiteral("Retrying Linux notification without optional actions and hints."));
            // Must be cleared before the second send, which reads both from the shared delivery.
            delivery->actions.clear();
            delivery->hints.clear();
            sendNative(delivery, [this, delivery](bool isDeliveredAtLast) { finishDelivery(delivery, isDeliveredAtLast); });
        });
    };
    if (notification.icon().isNull()) {
        send();
        return;
    }
    auto *iconWatcher = new QFutureWatcher<QString>(this);
    connect(iconWatcher, &QFutureWatcher<QString>::finished, this, [iconWatcher, delivery, send] {
        iconWatcher->deleteLater();
        // An empty path, left by a failed write, is sent as it is: the notification then goes out
        // without its icon instead of being dropped. It has to be stored before send() reads it.
        delivery->iconPath = iconWatcher->result();
        send();
    });
    // Set after the connection above, so that a write that ends quickly cannot finish unnoticed.
    iconWatcher->setFuture(QtConcurrent::run(writeIconFile, notification.icon()));
}

// Calls done exactly once: at once when the bus is not connected, otherwise when the reply or an
// error arrives. It reads the delivery afresh each time, which is what makes the retry differ.
void LinuxAppNotificationBackend::sendNative(const std::shared_ptr<Delivery> &delivery,
                                             const std::function<void(bool)> &done)
{
    QDBusConnection connection = bus();
    // Checked again because the connection may have dropped while the capabilities were read or
    // the icon was written.
    if (!connection.isConnected()) {
        logWarning(QStringLiteral("Linux notification session D-Bus is not connected."));
        done(false);
        return;
    }
    const AppNotification &notification = delivery->notification;
    QStringList bodyParts;
    // Skipping empty parts avoids a blank line: subtitle Inbox with message Done gives two lines,
    // an empty subtitle gives Done alone. Escaping makes a service that reads markup show
    // characters such as < as typed.
    for (const QString &part : {notification.subtitle(), notification.message()}) {
        if (!part.isEmpty())
            bodyParts.append(delivery->isBodyMarkup ? part.toHtmlEscaped() : part);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ServiceName), QString::fromLatin1(ObjectPath),
                                                       QString::fromLatin1(InterfaceName), QStringLiteral("Notify"));
    // Order and types must match the Notify signature, hence the explicit uint and int. Zero asks
    // for a new notification instead of replacing one; -1 leaves the display time to the service.
    call << appName() << uint(0) << delivery->iconPath << notification.title() << bodyParts.join(QLatin1Char('\n'))
         << delivery->actions << delivery->hints << int(-1);

    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, delivery, done] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            logWarning(QStringLiteral("Linux notification delivery failed: %1: %2")
                           .arg(reply.errorName(), reply.errorMessage()));
            done(false);
            return;
        }
        bool isId = false;
        // An empty reply and a first argument that is not a number both leave isId false and count
        // as failed delivery.
        const uint id = reply.arguments().isEmpty() ? 0 : reply.arguments().constFirst().toUInt(&isId);
        if (!isId) {
            logWarning(QStringLiteral("Linux notification delivery failed: unexpected D-Bus reply."));
            done(false);
            return;
        }
        logInfo(QStringLiteral("Linux notification accepted by D-Bus service: notification_id=%1; actions=%2; hints=%3")
                    .arg(QString::number(id), displayList(delivery->actions), hintInfo(delivery->hints)));
        // The actions are looked at as they were sent: after a retry the list is empty, so the id
        // is not remembered.
        registerPendingNotification(id, delivery->notification, !delivery->actions.isEmpty());
        done(true);
    });
}

void LinuxAppNotificationBackend::finishDelivery(const std::shared_ptr<Delivery> &delivery, bool isDelivered)
{
    // The only place that gives a slot back, for delivered and failed notifications alike.
    --m_notificationsInFlight;
    if (!isDelivered)
        showFallback(delivery->notification);
}

void LinuxAppNotificationBackend::showFallback(const AppNotification &notification)
{
    logInfo(QStringLiteral("Showing notification through Qt fallback backend."));
    // This backend object is destroyed at the end of the statement, so the popup must not depend
    // on it.
    QtAppNotificationBackend().show(notification);
}

void LinuxAppNotificationBackend::registerPendingNotification(uint id, const AppNotification &notification,
                                                              bool hasActions)
{
    if (!hasActions || !hasActivationUrl(notification))
        return;
    // If the service reuses an id, its old place goes first. The order list then holds each id
    // once, and the new entry counts as the youngest instead of being dropped early.
    if (m_pendingNotifications.contains(id))
        m_pendingOrder.removeOne(id);
    m_pendingNotifications.insert(id, PendingNotification{notification.activationUrl()});
    m_pendingOrder.append(id);
    // Drops the oldest entries from both containers, which must hold the same ids. A dropped
    // notification may still be on screen, but activating it opens nothing.
    while (m_pendingOrder.size() > MaxPendingNotifications)
        m_pendingNotifications.remove(m_pendingOrder.takeFirst());
}

// The action key is ignored because only one action is ever offered.
void LinuxAppNotificationBackend::onActionInvoked(uint id, const QString &)
{
    invokePendingNotification(id);
}

void LinuxAppNotificationBackend::onNotificationClosed(uint id, uint)
{
    // An id that is not remembered leaves the order list untouched.
    if (m_pendingNotifications.remove(id))
        m_pendingOrder.removeOne(id);
}

void LinuxAppNotificationBackend::invokePendingNotification(uint id)
{
    // take() removes the entry, so a second activation of the same id gets an empty URL and stops
    // at the check below.
    const QUrl url = m_pendingNotifications.take(id).activationUrl;
    m_pendingOrder.removeOne(id);
    if (!url.isValid() || url.isEmpty())
        return;
    // Queued so that the URL opens after the D-Bus handler has returned. The application is the
    // context, so the request survives the destruction of this backend.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [url] { QDesktopServices::openUrl(url); }, Qt::QueuedConnection);
    else
        QDesktopServices::openUrl(url);
}

void LinuxAppNotificationBackend::querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback)
{
    // Calling an empty std::function would throw.
    if (!callback)
        return;
    QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        callback(SystemNotificationStatus::ServiceUnavailable);
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(capabilitiesCall()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, callback] {
        watcher->deleteLater();
        // Only an error counts as unavailable; the content of the reply is not looked at.
        callback(watcher->isError() ? SystemNotificationStatus::ServiceUnavailable
                                    : SystemNotificationStatus::ServiceAvailable);
    });
}

// The first program found wins, in table order: with systemsettings and kcmshell5 both installed,
// systemsettings is taken. An empty program means that none was found, and both callers rely on
// that.
LinuxAppNotificationBackend::SettingsCommand LinuxAppNotificationBackend::notificationSettingsCommand()
{
    static const std::pair<const char *, const char *> Programs[] = {
        {"gnome-control-center", "notifications"},
        {"systemsettings", "kcm_notifications"},
        {"kcmshell6", "kcm_notifications"},
        {"kcmshell5", "kcm_notifications"},
    };
    for (const auto &[program, argument] : Programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty())
            return SettingsCommand{path, {QString::fromLatin1(argument)}};
    }
    return SettingsCommand();
}

bool LinuxAppNotificationBackend::isSystemNotificationSettingsAvailable() const
{
    return !notificationSettingsCommand().program.isEmpty();
}

bool LinuxAppNotificationBackend::openSystemNotificationSettings()
{
    // Searched again instead of relying on an earlier availability check, as the installed
    // programs may have changed since.
    const SettingsCommand command = notificationSettingsCommand();
    if (command.program.isEmpty())
        return false;
    // True means that the program was started, not that its page is shown. It runs on
    // independently of this process.
    return QProcess::startDetached(command.program, command.arguments, QString());
}

} // namespace app_notification_kit_impl
