// A small program for the OpenSSL exit tests: threads of a pool draw random bytes and hash
// with them (which gives each its own OpenSSL state), and end while the program exits, as
// the server's and the client's workers do. It exits with 0 when all of that succeeded.
#include "OpenSslUtil.h"

#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// As a password hash with a fresh salt.
bool hashWithAFreshSalt()
{
    unsigned char salt[16];
    unsigned char hash[32];
    return RAND_bytes(salt, int(sizeof(salt))) == 1
        && PKCS5_PBKDF2_HMAC("password", 8, salt, int(sizeof(salt)), 1000, EVP_sha256(), int(sizeof(hash)), hash)
        == 1;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's own code does before it uses OpenSSL; what ends OpenSSL is left to
    // the library's being linked.
    OpenSslUtil::loadDefaultProvider();
    QCoreApplication app(argc, argv);
    if (!hashWithAFreshSalt())
        return 1;
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    QList<QFuture<bool>> draws;
    for (int i = 0; i < pool.maxThreadCount(); ++i)
        draws.append(QtConcurrent::run(&pool, hashWithAFreshSalt));
    bool ok = true;
    for (QFuture<bool> &draw : draws)
        ok = draw.result() && ok;
    return ok ? 0 : 1;
}
