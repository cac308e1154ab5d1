#pragma once

#include <QByteArray>
#include <QString>

namespace storage_impl {

// The key that seals the secrets of the local databases. It lives in the desktop's
// secret store; where that cannot be reached, in a random key file of mode 0600 in the
// application's configuration folder, which is never inside a profile's database
// folder.
class SealingKeyStore
{
public:
    // The stored key, or a new random one, stored first. Throws DataLayerException
    // when the key can be neither read nor kept.
    static QByteArray loadOrCreate();

    static QString keyFilePathName();
    static QString secretStoreKey();
};

} // namespace storage_impl
