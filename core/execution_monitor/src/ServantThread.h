#pragma once

#include <QPointer>
#include <QThread>

#include <atomic>

// A thread that adopts one servant object (which must have no parent) and runs the
// event loop for it under ExecutionMonitor::execute. The thread is a child of the
// application object; its event loop quits when the owner is destroyed; the servant is
// deleted on the thread when the loop has ended, and the thread deletes itself when it
// has finished. Not started here: the caller connects started() to the servant and
// calls start(). A thread destroyed without ever having run deletes its servant itself.
class ServantThread : public QThread
{
public:
    ServantThread(QObject *servant, QObject *owner);
    ~ServantThread() override;

protected:
    void run() override;

private:
    QPointer<QObject> m_servant;
    std::atomic<bool> m_hasRun{false};
};
