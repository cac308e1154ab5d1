/*
 * Keeps named byte values in the server_property table, one row per name, among them the server's
 * id. The id is made at its first request and then read back from the table, so it stays the same
 * until resetServerId() replaces it.
 */
#include "impl/ServerPropertyRepository.h"

#include "impl/SqlStatement.h"

#include <openssl/rand.h>

namespace ombrix_server_impl {

namespace {

QByteArray randomServerId()
{
    QByteArray id(16, Qt::Uninitialized);
    // Random bytes can fail to be had; the empty result then stops the callers before they store
    // anything.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(id.data()), int(id.size())) != 1)
        return QByteArray();
    return id;
}

} // namespace

QByteArray ServerPropertyRepository::serverId()
{
    {
        SqlStatement select(db(), "SELECT value FROM server_property WHERE name = 'server_id'");
        if (select.hasRow())
            return select.blob(0);
    }
    const QByteArray id = randomServerId();
    if (id.isEmpty())
        return QByteArray();
    // A plain INSERT fails if a row has appeared meanwhile, so an existing id is not overwritten
    // here.
    SqlStatement insert(db(), "INSERT INTO server_property (name, value) VALUES ('server_id', ?1)");
    insert.bind(1, id);
    return insert.run() ? id : QByteArray();
}

QByteArray ServerPropertyRepository::resetServerId()
{
    const QByteArray id = randomServerId();
    if (id.isEmpty())
        return QByteArray();
    return setServerProperty(QStringLiteral("server_id"), id) ? id : QByteArray();
}

QByteArray ServerPropertyRepository::serverProperty(const QString &name)
{
    SqlStatement select(db(), "SELECT value FROM server_property WHERE name = ?1");
    select.bind(1, name);
    // A missing name and an empty value look the same to the caller.
    return select.hasRow() ? select.blob(0) : QByteArray();
}

bool ServerPropertyRepository::setServerProperty(const QString &name, const QByteArray &value)
{
    SqlStatement store(db(), "INSERT OR REPLACE INTO server_property (name, value) VALUES (?1, ?2)");
    store.bind(1, name).bind(2, value);
    return store.run();
}

} // namespace ombrix_server_impl
