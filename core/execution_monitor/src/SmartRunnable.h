#pragma once

#include <QRunnable>

// A task for the global thread pool whose body runs under ExecutionMonitor::execute.
// Its owner cancels it by id, which stays harmless after the pool has deleted it.
class SmartRunnable : public QRunnable
{
public:
    SmartRunnable();
    void run() override;
    ~SmartRunnable() override;

    // The task body; poll isInterruptionRequested() at checkpoints.
    virtual void runMonitored() = 0;

    qint64 smartRunnableId() const { return m_smartRunnableId; }
    bool isInterruptionRequested() const;
    static void requestInterruption(qint64 smartRunnableId);

private:
    const qint64 m_smartRunnableId;
};
