/*
 * Plays a keychain from a map in memory, with answers a test can script. backendOf() wraps a
 * shared keychain as a SecretStore::Backend; a request then enters start(), which answers at once
 * or queues it, and apply() works out the answer from the map. One mutex guards the state, so the
 * test and the store may use different threads, and it is not held while a Done callback runs.
 */
#pragma once

#include "secret_store/SecretStore.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

namespace testkit {

// A keychain whose next answers can fail, whose answers can be held back, and whose
// service can be missing from the bus.
class ScriptedKeychain
{
public:
    QMap<QString, QString> secrets() const
    {
        QMutexLocker locker(&m_mutex);
        return m_secrets;
    }
    void setSecret(const QString &key, const QString &value)
    {
        QMutexLocker locker(&m_mutex);
        m_secrets.insert(key, value);
    }
    // Writes asked for, answered or not.
    int writeCount() const
    {
        QMutexLocker locker(&m_mutex);
        return m_writeCount;
    }
    // Replaces the count rather than adding to it, so 0 cancels failures still to come.
    void failNext(int count)
    {
        QMutexLocker locker(&m_mutex);
        m_failuresLeft = count;
    }
    void setOnBus(bool onBus)
    {
        QMutexLocker locker(&m_mutex);
        m_onBus = onBus;
    }
    // Ending the hold affects new requests only; those already queued wait for releaseHeld().
    void holdAnswers(bool hold)
    {
        QMutexLocker locker(&m_mutex);
        m_hold = hold;
    }
    int heldCount() const
    {
        QMutexLocker locker(&m_mutex);
        return int(m_held.size());
    }
    void releaseHeld()
    {
        QList<std::function<void()>> held;
        {
            QMutexLocker locker(&m_mutex);
            // The list is emptied under the lock and run outside it, because each answer takes the
            // mutex again in apply(). A request made from a callback while the hold is on joins
            // the new list and waits for the next release.
            held.swap(m_held);
        }
        for (const auto &answer : held)
            answer();
    }

    // Both functions share ownership, so the keychain lives as long as any copy of the backend.
    static SecretStore::Backend backendOf(const std::shared_ptr<ScriptedKeychain> &keychain)
    {
        SecretStore::Backend backend;
        backend.start = [keychain](const SecretStore::Request &request, const SecretStore::Done &done) {
            keychain->start(request, done);
        };
        backend.serviceOnBus = [keychain] {
            QMutexLocker locker(&keychain->m_mutex);
            return keychain->m_onBus;
        };
        return backend;
    }

private:
    void start(const SecretStore::Request &request, const SecretStore::Done &done)
    {
        QMutexLocker locker(&m_mutex);
        if (m_hold) {
            // Neither done nor answered until released.
            m_held.append([this, request, done] { done(apply(request)); });
            return;
        }
        // apply() locks the same mutex, which is not recursive, so keeping it here would deadlock.
        locker.unlock();
        done(apply(request));
    }

    SecretStore::Answer apply(const SecretStore::Request &request)
    {
        QMutexLocker locker(&m_mutex);
        SecretStore::Answer answer;
        // A scripted failure hits any kind of request and leaves the map unchanged.
        if (m_failuresLeft > 0) {
            --m_failuresLeft;
            answer.outcome = SecretStore::Answer::OtherError;
            answer.errorText = QStringLiteral("scripted failure");
        } else if (request.kind == SecretStore::Request::Read) {
            answer.outcome = m_secrets.contains(request.key) ? SecretStore::Answer::Ok : SecretStore::Answer::NotFound;
            answer.value = m_secrets.value(request.key);
        } else if (request.kind == SecretStore::Request::Write) {
            ++m_writeCount;
            m_secrets.insert(request.key, request.value);
            answer.outcome = SecretStore::Answer::Ok;
        } else {
            answer.outcome = m_secrets.remove(request.key) ? SecretStore::Answer::Ok : SecretStore::Answer::NotFound;
        }
        return answer;
    }

    mutable QMutex m_mutex;
    QMap<QString, QString> m_secrets;
    int m_failuresLeft = 0;
    int m_writeCount = 0;
    bool m_onBus = true;
    bool m_hold = false;
    QList<std::function<void()>> m_held;
};

} // namespace testkit
