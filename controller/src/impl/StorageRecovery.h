#pragma once

#include <QObject>

#include <functional>
#include <iterator>

class GreenTimer;

namespace controller_impl {

// Gets back what the local database failed to store (a full disk): the synchronisation
// a login runs compares every room with the server and fetches what is missing. After a
// failure a cycle runs once space may be back, after a pause that grows while failures
// go on; the first cycle that began after the last failure and ends complete tells the
// model that the local copy is whole again. A cycle that some other cause starts (a
// login, the server's request) counts as well.
class StorageRecovery : public QObject
{
public:
    // The pauses before the cycles that follow a failure; the last one repeats.
    static constexpr qint64 RetryDelaysMs[] = {5000, 15000, 30000, 60000};

    // `startCycle` starts a cycle when the network is logged in; `isCycleRunning` tells
    // whether one runs; `recovered` hears that the local copy is whole again.
    StorageRecovery(std::function<bool()> isCycleRunning, std::function<void()> startCycle,
                    std::function<void()> recovered, QObject *parent);

    void onStorageFailed();
    void onCycleStarted();
    void onCycleEnded(bool isComplete);

    bool isRecovering() const { return m_isRecovering; }
    bool isRetryScheduled() const;

private:
    void scheduleRetry();
    void onRetryDue();

    std::function<bool()> m_isCycleRunning;
    std::function<void()> m_startCycle;
    std::function<void()> m_recovered;
    GreenTimer *m_retryTimer;
    bool m_isRecovering = false;
    // Failures so far, and their number when the running cycle began.
    quint64 m_failureCount = 0;
    quint64 m_failureCountAtCycleStart = 0;
    int m_retryCount = 0;
};

} // namespace controller_impl
