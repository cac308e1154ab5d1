/*
 * Turns the asynchronous keychain jobs into blocking calls with a time-out. Each public operation
 * builds a request and passes it to runJob, which starts it on the keychain thread and waits on a
 * JobState shared with the job's callback. The callback either wakes the waiting caller or, once
 * the caller has given up, sends the answer to the application's thread. A missing secret service
 * sets one process-wide flag, after which calls return Unavailable without starting a job until a
 * backend is set again.
 */
#include "secret_store/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDebug>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

namespace {

const QString kSecretServiceName = QStringLiteral("org.freedesktop.secrets");

std::atomic<bool> s_unavailable{false};
// Goes up when a caller times out and down when that job's answer arrives after all.
std::atomic<int> s_unansweredJobs{0};

// Guards s_testBackend, which any calling thread may read while a test replaces it.
QMutex s_backendMutex;
SecretStore::Backend s_testBackend;

// The thread on which every keychain job runs. QtKeychain queues its jobs in an
// executor that lives in the thread that first uses it, so this thread is started
// once and kept until the application object goes away.
class KeychainThread
{
public:
    static KeychainThread *instance()
    {
        // A local static is initialised once even when several threads arrive together. The object
        // is never deleted; the post routine, run as the application object is destroyed, only
        // stops its thread.
        static KeychainThread *thread = [] {
            auto *t = new KeychainThread;
            qAddPostRoutine([] { KeychainThread::instance()->stop(); });
            return t;
        }();
        return thread;
    }

    QObject *context() { return &m_context; }

    void stop()
    {
        // Set before the event loop ends, so that later calls return at once and do not wait for a
        // thread that no longer runs jobs.
        s_unavailable.store(true);
        m_thread.quit();
        if (!m_thread.wait(2000))
            qWarning() << "The secret store thread did not stop in time";
    }

private:
    KeychainThread()
    {
        m_thread.setObjectName(QStringLiteral("SecretStore"));
        m_thread.start();
        // Functions invoked on this object from other threads are queued to the keychain thread
        // because the object lives there.
        m_context.moveToThread(&m_thread);
    }

    QThread m_thread;
    QObject m_context;
};

void startKeychainJob(const SecretStore::Request &request, const SecretStore::Done &done)
{
    QKeychain::Job *job = nullptr;
    switch (request.kind) {
    case SecretStore::Request::Read: {
        auto *read = new QKeychain::ReadPasswordJob(request.service);
        read->setKey(request.key);
        job = read;
        break;
    }
    case SecretStore::Request::Write: {
        auto *write = new QKeychain::WritePasswordJob(request.service);
        write->setKey(request.key);
        write->setTextData(request.value);
        job = write;
        break;
    }
    case SecretStore::Request::Remove: {
        auto *remove = new QKeychain::DeletePasswordJob(request.service);
        remove->setKey(request.key);
        job = remove;
        break;
    }
    }
    // The job deletes itself after it has finished, so nobody here keeps the pointer. Without the
    // insecure fallback, a missing backend gives an error and the secret is not written to plain
    // settings.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // The lambda holds its own copy of the callback, since the job finishes after this function
    // has returned.
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *finished) {
        SecretStore::Answer answer;
        switch (finished->error()) {
        case QKeychain::NoError:
            answer.outcome = SecretStore::Answer::Ok;
            // Write and remove jobs fail this cast and leave the value empty.
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
                answer.value = read->textData();
            break;
        case QKeychain::EntryNotFound:
            answer.outcome = SecretStore::Answer::NotFound;
            break;
        case QKeychain::NoBackendAvailable:
            answer.outcome = SecretStore::Answer::NoService;
            answer.errorText = finished->errorString();
            break;
        default:
            answer.outcome = SecretStore::Answer::OtherError;
            answer.errorText = finished->errorString();
            break;
        }
        done(answer);
    });
    job->start();
}

bool secretServiceOnSessionBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(kSecretServiceName).value();
}

SecretStore::Backend backend()
{
    QMutexLocker locker(&s_backendMutex);
    SecretStore::Backend current = s_testBackend;
    // Each half falls back on its own, so a test may replace only one of them.
    if (!current.start)
        current.start = &startKeychainJob;
    if (!current.serviceOnBus)
        current.serviceOnBus = &secretServiceOnSessionBus;
    return current;
}

void markUnavailable(const char *operation, const QString &reason)
{
    // The exchange returns the old flag, so only the call that first finds the store missing logs
    // the warning.
    if (!s_unavailable.exchange(true))
        qWarning() << "The secret store is not available; operation:" << operation << ";" << reason;
}

// The result of an answer; a failure counts as unavailable only when the secret
// service is missing from the session bus.
SecretStore::Result resultOf(const char *operation, const SecretStore::Answer &answer,
                             const std::function<bool()> &serviceOnBus)
{
    switch (answer.outcome) {
    case SecretStore::Answer::Ok:
        return SecretStore::Result::Ok;
    case SecretStore::Answer::NotFound:
        return SecretStore::Result::NotFound;
    case SecretStore::Answer::NoService:
        markUnavailable(operation, answer.errorText);
        return SecretStore::Result::Unavailable;
    case SecretStore::Answer::OtherError:
        break;
    }
    // Other errors do not tell whether the service exists, so the bus is asked: a missing service
    // ends all further tries, while a present one leaves the next call free to try again.
    if (!serviceOnBus()) {
        markUnavailable(operation, QStringLiteral("no secret service on the session bus"));
        return SecretStore::Result::Unavailable;
    }
    qWarning() << "The secret store failed; it is tried again at the next access; operation:" << operation
               << "; error:" << answer.errorText;
    return SecretStore::Result::Failed;
}

// Shared by the waiting caller and the job's callback, and kept alive by whichever of them ends
// last. The mutex covers hasAnswer, abandoned and answer; the last two fields are set before the
// job starts.
struct JobState
{
    QMutex mutex;
    QWaitCondition answered;
    bool hasAnswer = false;
    bool abandoned = false;
    SecretStore::Answer answer;
    QPointer<QObject> lateContext;
    SecretStore::LateAnswer onLateAnswer;
};

SecretStore::Result runJob(const char *operation, SecretStore::Request request, int timeoutMs, QString *value,
                           QObject *lateContext = nullptr, SecretStore::LateAnswer onLateAnswer = {})
{
    // Without an application object there is no name to build the service from and no lasting
    // keychain thread, but the flag stays unset, so a later call may still succeed.
    if (s_unavailable.load() || !QCoreApplication::instance())
        return SecretStore::Result::Unavailable;

    request.service = QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName();
    const SecretStore::Backend current = backend();
    auto state = std::make_shared<JobState>();
    state->lateContext = lateContext;
    state->onLateAnswer = std::move(onLateAnswer);

    const SecretStore::Done done = [state, operation, serviceOnBus = current.serviceOnBus](
                                       const SecretStore::Answer &answer) {
        QMutexLocker locker(&state->mutex);
        // Tested under the same mutex that the caller holds when it gives up, so an answer goes
        // either to the caller or down the late path, never to both.
        if (!state->abandoned) {
            state->answer = answer;
            state->hasAnswer = true;
            state->answered.wakeAll();
            return;
        }
        locker.unlock();
        s_unansweredJobs.fetch_sub(1);
        QCoreApplication *application = QCoreApplication::instance();
        if (!application || !state->onLateAnswer)
            return;
        // Checked in the application's thread, where the context lives and dies.
        QMetaObject::invokeMethod(application, [state, answer, operation, serviceOnBus] {
            // The QPointer turns null when the context is destroyed, and then the late answer is
            // dropped.
            if (!state->lateContext)
                return;
            const SecretStore::Result result = resultOf(operation, answer, serviceOnBus);
            state->onLateAnswer(result, result == SecretStore::Result::Ok ? answer.value : QString());
        }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(KeychainThread::instance()->context(), [start = current.start, request, done] {
        start(request, done);
    });

    QMutexLocker locker(&state->mutex);
    // A negative time-out becomes 0, because QDeadlineTimer takes -1 as waiting for ever.
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    // The flag is checked before the first wait, as the answer may have come before the lock was
    // taken, and again after each wake-up, as a condition may wake without cause.
    while (!state->hasAnswer) {
        if (!state->answered.wait(&state->mutex, deadline))
            break;
    }
    if (!state->hasAnswer) {
        // Both changes happen under the lock, so the callback cannot lower the count before it has
        // been raised here.
        state->abandoned = true;
        s_unansweredJobs.fetch_add(1);
        // The bus query below may block, and the callback needs this mutex to deliver its answer.
        locker.unlock();
        if (!current.serviceOnBus()) {
            markUnavailable(operation, QStringLiteral("no secret service on the session bus"));
            return SecretStore::Result::Unavailable;
        }
        // Only a read with a callback can be Pending; for the other calls nobody would receive the
        // late answer, so they report Failed.
        if (state->onLateAnswer)
            return SecretStore::Result::Pending;
        qWarning() << "The secret store did not answer in time; it is tried again at the next access; operation:"
                   << operation;
        return SecretStore::Result::Failed;
    }
    const SecretStore::Answer answer = state->answer;
    locker.unlock();
    const SecretStore::Result result = resultOf(operation, answer, current.serviceOnBus);
    // The caller's string is written only on success and keeps its old content otherwise.
    if (result == SecretStore::Result::Ok && value)
        *value = answer.value;
    return result;
}

SecretStore::Request request(SecretStore::Request::Kind kind, const QString &key, const QString &value = QString())
{
    SecretStore::Request r;
    r.kind = kind;
    r.key = key;
    r.value = value;
    return r;
}

} // namespace

SecretStore::Result SecretStore::read(const QString &key, QString *value)
{
    return runJob("read", request(Request::Read, key), DefaultTimeoutMs, value);
}

SecretStore::Result SecretStore::read(const QString &key, QString *value, int timeoutMs, QObject *context,
                                      LateAnswer onLateAnswer)
{
    return runJob("read", request(Request::Read, key), timeoutMs, value, context, std::move(onLateAnswer));
}

SecretStore::Result SecretStore::write(const QString &key, const QString &value, int timeoutMs)
{
    return runJob("write", request(Request::Write, key, value), timeoutMs, nullptr);
}

SecretStore::Result SecretStore::remove(const QString &key, int timeoutMs)
{
    const Result result = runJob("remove", request(Request::Remove, key), timeoutMs, nullptr);
    // Removing a missing key already gives the wanted end state, so callers can repeat it.
    return result == Result::NotFound ? Result::Ok : result;
}

bool SecretStore::isAvailable()
{
    return !s_unavailable.load();
}

int SecretStore::unansweredJobCount()
{
    return s_unansweredJobs.load();
}

void SecretStore::setBackend(const Backend &backend)
{
    QMutexLocker locker(&s_backendMutex);
    s_testBackend = backend;
    // Clears the lasting flag, without which calls would return before they reached the new
    // backend.
    s_unavailable.store(false);
}
