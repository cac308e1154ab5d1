/*
 * Stores one row per server property type and seals the data of the types that isSecretBearing
 * lists. A write seals before binding and is skipped while no key is known; a read unseals data
 * found in sealed form, with the context used for writing. A missing row and one that does not
 * open both come back as a default-constructed property.
 */
#include "impl/ServerPropertyDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/ValueSealer.h"
#include "sqlite/SQLiteStatementWrapper.h"

#include <QDebug>

namespace storage_impl {

namespace {

// Names the column and the type a sealed value belongs to: type 7 would give
// SERVER_PROPERTY.DATA:7. Sealing and unsealing both take their context from here, so changing the
// text also affects rows already stored.
QByteArray sealingContext(const ServerPropertyType &type)
{
    return QByteArrayLiteral("SERVER_PROPERTY.DATA:") + QByteArray::number(int(type.value()));
}

} // namespace

ServerPropertyDaoImpl::ServerPropertyDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    m_needs->execSqlQuery("CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)");
}

bool ServerPropertyDaoImpl::isSecretBearing(const ServerPropertyType &type)
{
    switch (type.value()) {
    case ServerPropertyType::WebApiAccessTokens:
    case ServerPropertyType::ServerPushNotificationOptions:
    case ServerPropertyType::DirectoryServerOptions:
    case ServerPropertyType::SmtpServerOptions:
    case ServerPropertyType::SelfSignedSslCertificateOptions:
        return true;
    default:
        return false;
    }
}

void ServerPropertyDaoImpl::insertOrReplaceServerProperty(const ServerProperty &serverProperty)
{
    const ServerPropertyType type = serverProperty.type();
    // The check comes before any statement, so an earlier row of this type stays as it was.
    if (isSecretBearing(type) && !m_needs->valueSealer()->hasKey()) {
        // Never in clear; the server sends its options again after the next login.
        qWarning().noquote() << "The server property" << type.name()
                             << "is not stored while the sealing key is unknown";
        return;
    }
    const QByteArray data = isSecretBearing(type)
        ? m_needs->valueSealer()->seal(serverProperty.data(), sealingContext(type))
        : serverProperty.data();
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("INSERT OR REPLACE INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)"));
    statement.bind(int(type.value())).bind(data);
    statement.exec();
}

ServerProperty ServerPropertyDaoImpl::findServerPropertyByServerPropertyType(const ServerPropertyType &type)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM SERVER_PROPERTY WHERE TYPE = ?"));
    statement.bind(int(type.value()));
    if (!statement.nextRow())
        return ServerProperty();
    const ServerPropertyType storedType = ServerPropertyType::fromInt(statement.nextInt32());
    QByteArray data = statement.nextByteArray();
    // Rows of these types that are not in sealed form skip this block and are returned as stored.
    if (isSecretBearing(storedType) && ValueSealer::isSealed(data)) {
        QByteArray plain;
        if (!m_needs->valueSealer()->unseal(data, sealingContext(storedType), &plain)) {
            // With a key at hand the value itself does not open, which is an error; without one
            // the state may pass, so it is only a warning.
            if (m_needs->valueSealer()->hasKey())
                qCritical().noquote() << "Cannot unseal the stored server property" << storedType.name()
                                      << "; it reads as not set";
            else
                qWarning().noquote() << "The stored server property" << storedType.name()
                                     << "reads as not set until the sealing key is known";
            return ServerProperty();
        }
        data = plain;
    }
    return ServerProperty::fromTypeAndData(storedType, data);
}

} // namespace storage_impl
