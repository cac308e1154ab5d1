/*
 * Gathers URL commands and passes them on as bytes: live ones are filtered by scheme and emitted,
 * while those waiting at the start are fetched by the window through startupCommands.
 */
#include "UrlCommandReceiver.h"

#include "ClientApplication.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"

#include <QDesktopServices>

UrlCommandReceiver::UrlCommandReceiver(QObject *parent)
    : QObject(parent)
{
    // Qt invokes the handler by this name, so handleUrl must stay a slot.
    QDesktopServices::setUrlHandler(QStringLiteral("ombrix"), this, "handleUrl");
    if (SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global())
        connect(guard, &SingleApplicationInstanceGuard::messageFromSecondary, this,
                &UrlCommandReceiver::onMessageFromSecondary);
}

UrlCommandReceiver::~UrlCommandReceiver()
{
    // Clears the scheme's handler whichever object set it, so an old receiver has to go before its
    // successor registers.
    QDesktopServices::unsetUrlHandler(QStringLiteral("ombrix"));
}

void UrlCommandReceiver::handleUrl(const QUrl &url)
{
    if (url.scheme() == QLatin1String("ombrix"))
        emit commandReceived(url.toEncoded());
}

void UrlCommandReceiver::onMessageFromSecondary(const QByteArray &message)
{
    // The message is a command's text as given on the other instance's command line.
    if (QUrl::fromEncoded(message, QUrl::TolerantMode).scheme() == QLatin1String("ombrix"))
        emit commandReceived(message);
}

QList<QByteArray> UrlCommandReceiver::startupCommands() const
{
    QList<QByteArray> commands;
    ClientApplication *app = ClientApplication::global();
    if (!app)
        return commands;
    for (const QString &command : app->takeCommandLineUrlCommands())
        commands.append(command.toUtf8());
    // Queued commands come after those of the command line, and the caller runs them in this
    // order.
    commands.append(app->takePendingUrlCommands());
    return commands;
}
