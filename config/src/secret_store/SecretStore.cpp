#include "secret_store/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace {

constexpr int kTimeoutMs = 15000;

std::atomic<bool> s_unavailable{false};

// The thread on which every keychain job runs. QtKeychain queues its jobs in an
// executor that lives in the thread that first uses it, so this thread is started
// once and kept until the application object goes away.
class KeychainThread
{
public:
    static KeychainThread *instance()
    {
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
        m_context.moveToThread(&m_thread);
    }

    QThread m_thread;
    QObject m_context;
};

struct JobOutcome
{
    QSemaphore done;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QString data;
};

QString serviceName()
{
    return QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName();
}

using JobFactory = std::function<QKeychain::Job *(const QString &service)>;

SecretStore::Result runJob(const char *operation, const JobFactory &makeJob, QString *data = nullptr)
{
    if (s_unavailable.load())
        return SecretStore::Result::Unavailable;
    if (!QCoreApplication::instance())
        return SecretStore::Result::Unavailable;

    auto outcome = std::make_shared<JobOutcome>();
    const QString service = serviceName();
    QMetaObject::invokeMethod(KeychainThread::instance()->context(), [outcome, makeJob, service] {
        QKeychain::Job *job = makeJob(service);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        QObject::connect(job, &QKeychain::Job::finished, [outcome](QKeychain::Job *finished) {
            outcome->error = finished->error();
            outcome->errorText = finished->errorString();
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
                outcome->data = read->textData();
            outcome->done.release();
        });
        job->start();
    });

    if (!outcome->done.tryAcquire(1, kTimeoutMs)) {
        s_unavailable.store(true);
        qWarning() << "The secret store did not answer in time; operation:" << operation;
        return SecretStore::Result::Unavailable;
    }
    switch (outcome->error) {
    case QKeychain::NoError:
        if (data)
            *data = outcome->data;
        return SecretStore::Result::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Result::NotFound;
    default:
        s_unavailable.store(true);
        qWarning() << "The secret store is not available; operation:" << operation << "; error:" << outcome->error
                   << outcome->errorText;
        return SecretStore::Result::Unavailable;
    }
}

} // namespace

SecretStore::Result SecretStore::read(const QString &key, QString *value)
{
    return runJob("read", [key](const QString &service) {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setKey(key);
        return job;
    }, value);
}

SecretStore::Result SecretStore::write(const QString &key, const QString &value)
{
    return runJob("write", [key, value](const QString &service) {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(value);
        return job;
    });
}

SecretStore::Result SecretStore::remove(const QString &key)
{
    const Result result = runJob("remove", [key](const QString &service) {
        auto *job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        return job;
    });
    return result == Result::NotFound ? Result::Ok : result;
}

bool SecretStore::isAvailable()
{
    return !s_unavailable.load();
}
