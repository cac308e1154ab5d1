#pragma once

#include <QThread>

// A thread whose event loop runs under ExecutionMonitor::execute.
class MonitoredThread : public QThread
{
    Q_OBJECT

public:
    explicit MonitoredThread(QObject *parent = nullptr);

protected:
    void run() override;
};
