#pragma once

#include <QObject>

class GreenTimer;

// Coalesces refresh requests: a request after a quiet half second refreshes at the next
// tick, closer requests merge into one refresh 500 ms after the last of them, and a
// stream that never pauses still refreshes about once a second.
class RefreshTimer : public QObject
{
    Q_OBJECT

public:
    explicit RefreshTimer(QObject *parent = nullptr);

    void start();
    void stop();
    bool isActive() const;

signals:
    void timeout();

private slots:
    void onTimeout();

private:
    GreenTimer *m_greenTimer;
    qint64 m_delay = 500;
    qint64 m_pendingThreshold = 1000;
    // Monotonic milliseconds of the last timeout; the first request counts as long after it.
    qint64 m_lastTimeoutTime = 0;
    bool m_hasTimedOut = false;
};
