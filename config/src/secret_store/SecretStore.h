#pragma once

#include <QString>

// Secrets in the desktop's secret store (Secret Service through QtKeychain). The
// keychain jobs run on a worker thread of their own, so a call blocks the calling
// thread without running its event loop. The first failure to reach the store, or a
// call that does not finish in time, marks the store unavailable for the rest of
// the process, so that later calls fail at once.
class SecretStore
{
public:
    enum class Result { Ok, NotFound, Unavailable };

    static Result read(const QString &key, QString *value);
    static Result write(const QString &key, const QString &value);
    // Ok also when there was nothing to remove.
    static Result remove(const QString &key);

    static bool isAvailable();
};
