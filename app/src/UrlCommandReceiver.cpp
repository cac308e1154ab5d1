#include "UrlCommandReceiver.h"

#include "ClientApplication.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"

#include <QDesktopServices>

UrlCommandReceiver::UrlCommandReceiver(QObject *parent)
    : QObject(parent)
{
    QDesktopServices::setUrlHandler(QStringLiteral("ombrix"), this, "handleUrl");
    if (SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global())
        connect(guard, &SingleApplicationInstanceGuard::messageFromSecondary, this,
                &UrlCommandReceiver::commandReceived);
}

UrlCommandReceiver::~UrlCommandReceiver()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("ombrix"));
}

void UrlCommandReceiver::handleUrl(const QUrl &url)
{
    if (url.scheme() == QLatin1String("ombrix"))
        emit commandReceived(url.toEncoded());
}

QList<QByteArray> UrlCommandReceiver::startupCommands() const
{
    QList<QByteArray> commands;
    ClientApplication *app = ClientApplication::global();
    if (!app)
        return commands;
    for (const QString &command : app->takeCommandLineUrlCommands())
        commands.append(command.toUtf8());
    commands.append(app->takePendingUrlCommands());
    return commands;
}
