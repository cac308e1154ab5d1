#pragma once

#include "ServerPropertyDao.h"

#include <QHash>
#include <QString>

namespace storage_cache_impl {

// Remembers each server property read, per type, until the next write of any.
class ServerPropertyCache : public ServerPropertyDao
{
public:
    explicit ServerPropertyCache(ServerPropertyDao *serverPropertyDao);

    void insertOrReplaceServerProperty(const ServerProperty &serverProperty) override;
    ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &type) override;

    void clear();
    QString toString() const;

private:
    ServerPropertyDao *m_serverPropertyDao;
    QHash<ServerPropertyType, ServerProperty> m_hash;
};

} // namespace storage_cache_impl
