#pragma once

#include <QString>

#include <functional>

class QObject;

// Secrets in the desktop's secret store (Secret Service through QtKeychain). The
// keychain jobs run on a worker thread of their own; a call blocks the calling thread,
// without running its event loop, for at most its time-out.
//
// Only a store that is missing from the session bus is Unavailable, and then for the
// rest of the process. Any other failure, and a call that gets no answer in time, is
// Failed: the next call tries again.
class SecretStore
{
public:
    enum class Result { Ok, NotFound, Unavailable, Failed, Pending };

    static constexpr int DefaultTimeoutMs = 15000;

    // The answer to a read that its caller stopped waiting for: Ok (with the value),
    // NotFound, Unavailable or Failed.
    using LateAnswer = std::function<void(Result result, const QString &value)>;

    static Result read(const QString &key, QString *value);
    // Waits at most timeoutMs. Without an answer by then the result is Pending and the
    // job goes on: its answer goes to onLateAnswer in the application object's thread,
    // where `context` lives, unless the context is gone by then.
    static Result read(const QString &key, QString *value, int timeoutMs, QObject *context, LateAnswer onLateAnswer);
    static Result write(const QString &key, const QString &value, int timeoutMs = DefaultTimeoutMs);
    // Ok also when there was nothing to remove.
    static Result remove(const QString &key, int timeoutMs = DefaultTimeoutMs);

    static bool isAvailable();
    // Jobs whose callers stopped waiting and that have not answered yet.
    static int unansweredJobCount();

    // What the keychain is asked, and what it answers.
    struct Request
    {
        enum Kind { Read, Write, Remove };
        Kind kind = Read;
        QString service;
        QString key;
        QString value;
    };
    struct Answer
    {
        enum Outcome { Ok, NotFound, NoService, OtherError };
        Outcome outcome = OtherError;
        QString errorText;
        QString value;
    };
    using Done = std::function<void(const Answer &answer)>;

    // The keychain behind the store: `start` runs a request on the store's thread and
    // calls `done` once, from any thread; `serviceOnBus` tells whether the secret
    // service owns its name on the session bus. Tests replace it; a default-constructed
    // Backend restores the real one. Either way the store counts as available again.
    struct Backend
    {
        std::function<void(const Request &request, const Done &done)> start;
        std::function<bool()> serviceOnBus;
    };
    static void setBackend(const Backend &backend);
};
