#pragma once

#include "ServerPropertyDao.h"

namespace storage_impl {

class DaoImplNeeds;

// The records that carry secrets (passwords, push keys, the certificate's private key,
// access tokens) are stored sealed.
class ServerPropertyDaoImpl : public ServerPropertyDao
{
public:
    explicit ServerPropertyDaoImpl(DaoImplNeeds *needs);

    void insertOrReplaceServerProperty(const ServerProperty &serverProperty) override;
    ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &type) override;

    static bool isSecretBearing(const ServerPropertyType &type);

private:
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
