#pragma once

#include <QObject>

class GreenTimer;
class QProcess;
class QTimer;

// Watches whether the desktop's screen saver runs. Once a second it asks the screen
// saver service through "qdbus", without waiting for the answer: at most one query is
// in flight, a query that takes longer than QueryTimeoutMs is ended and counts as
// "not running", and the last known state holds meanwhile.
class ScreenSaverObserver : public QObject
{
    Q_OBJECT

public:
    static constexpr int QueryTimeoutMs = 3000;

    explicit ScreenSaverObserver(QObject *parent = nullptr);
    ~ScreenSaverObserver() override;

    // The process-wide observer, started on first use and owned by the application
    // object (null without one).
    static ScreenSaverObserver *instance();

    bool isScreenSaverRunning() const { return m_isScreenSaverRunning; }

signals:
    void screenSaverStarted();
    void screenSaverStopped();

private slots:
    void checkScreenSaverRunning();

private:
    void onQueryFinished();
    void onQueryFailedToStart();
    void onQueryTimedOut();
    void endQuery();
    void setScreenSaverRunning(bool isRunning);

    bool m_isScreenSaverRunning = false;
    bool m_hasState = false;
    QTimer *m_timer = nullptr;
    GreenTimer *m_queryTimeoutTimer = nullptr;
    QProcess *m_query = nullptr;
};
