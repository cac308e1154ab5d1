#pragma once

#include <QList>
#include <QObject>

class Engine;

// A developer tool: deletes random runs of text messages from the local storage only,
// every 10 ms keeping 1 to 300 messages and deleting the next 1 to 300, then deletes itself.
class RandomGapTextMessageDeleter : public QObject
{
    Q_OBJECT

public:
    static constexpr int ServiceIntervalMillis = 10;
    static constexpr int MaxRunLength = 300;

    RandomGapTextMessageDeleter(Engine *engine, QObject *parent);

    void startAndDeleteLater();

private slots:
    void onService();

private:
    QList<long long> takeRandomSubvectorFromTextMessageIdsToProcess();

    Engine *m_engine;
    QList<long long> m_textMessageIdsToProcess;
};
