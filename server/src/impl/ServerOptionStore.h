#pragma once

#include "DirectoryServerOptions.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "WebClientOptions.h"
#include "crypto/ValueSealer.h"

#include <QString>

namespace ombrix_server_impl {

class ServerDatabase;

// The option records the administrators edit, kept as server properties; a record never
// stored reads as its defaultValue(). The secrets among them (the SMTP password, the
// directory service-account password, the Android private key) are stored apart from
// their record, sealed under a key held in an owner-only file beside the database.
class ServerOptionStore
{
public:
    explicit ServerOptionStore(ServerDatabase &database);

    // Loads the sealing key, creating it (mode 0600) at the first start.
    bool open(const QString &dataFolder, QString *errorText);
    static QString keyFilePath(const QString &dataFolder);

    SmtpServerOptions smtpServerOptions();
    bool setSmtpServerOptions(const SmtpServerOptions &options);

    DirectoryServerOptions directoryServerOptions();
    // An empty password, or changePassword false, keeps the stored password.
    bool setDirectoryServerOptions(const DirectoryServerOptions &options, bool changePassword);

    ServerPushNotificationOptions pushNotificationOptions();
    // An empty Android private key keeps the stored key.
    bool setPushNotificationOptions(const ServerPushNotificationOptions &options);

    WebClientOptions webClientOptions();
    bool setWebClientOptions(const WebClientOptions &options);

    // Why a host and port pair cannot be stored; empty when it can.
    static QString hostPortProblem(const QString &host, quint16 port);

private:
    QByteArray record(const char *name);
    QString secret(const char *name);
    bool storeSecret(const char *name, const QString &value);

    ServerDatabase &m_database;
    ValueSealer m_sealer;
};

} // namespace ombrix_server_impl
