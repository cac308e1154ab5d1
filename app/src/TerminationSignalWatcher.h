#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT and SIGTERM end the event loop through a socket pair, so that the profiles are
// torn down as on a normal quit (locks released, databases closed).
class TerminationSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignalWatcher(QObject *parent);
    ~TerminationSignalWatcher() override;

    bool isValid() const { return m_notifier != nullptr; }

signals:
    void terminationRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
