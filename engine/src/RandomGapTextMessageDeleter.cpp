/*
 * Collects the message ids of all rooms once, then works through that queue on a timer,
 * alternately dropping a run from it and deleting the next run's messages. Messages created after
 * the start are not in the queue.
 */
#include "RandomGapTextMessageDeleter.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"

#include <QRandomGenerator64>
#include <QTimer>

RandomGapTextMessageDeleter::RandomGapTextMessageDeleter(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

void RandomGapTextMessageDeleter::startAndDeleteLater()
{
    for (const qint64 roomId : m_engine->roomEngine()->allRooms().roomIds())
        m_textMessageIdsToProcess.append(
            m_engine->textMessageEngine()->textMessageIdToLastModifiedMap(roomId).entityIds().values());
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &RandomGapTextMessageDeleter::onService);
    timer->setInterval(ServiceIntervalMillis);
    timer->start();
}

QList<long long> RandomGapTextMessageDeleter::takeRandomSubvectorFromTextMessageIdsToProcess()
{
    if (m_textMessageIdsToProcess.isEmpty())
        return {};
    const quint64 bound = std::min<qsizetype>(m_textMessageIdsToProcess.size(), MaxRunLength);
    const quint64 value = QRandomGenerator64::global()->generate();
    // Scales the low 32 bits to 0 to bound - 1, then adds 1, so a run is never empty. With a bound
    // of 300 and low bits of 0x80000000, the product shifted is 150 and the count 151.
    const qsizetype count = qsizetype(((value & 0xFFFFFFFFu) * bound) >> 32) + 1;
    const QList<long long> run = m_textMessageIdsToProcess.first(count);
    m_textMessageIdsToProcess.remove(0, count);
    return run;
}

void RandomGapTextMessageDeleter::onService()
{
    if (m_textMessageIdsToProcess.isEmpty()) {
        deleteLater();
        return;
    }
    // The ids of this run are discarded, which keeps their messages. If it empties the queue, the
    // next call returns an empty run.
    takeRandomSubvectorFromTextMessageIdsToProcess();
    TextMessageEngine *textMessageEngine = m_engine->textMessageEngine();
    for (const qint64 textMessageId : takeRandomSubvectorFromTextMessageIdsToProcess()) {
        // A message may have been deleted since its id was collected.
        if (!textMessageEngine->findTextMessageByTextMessageId(textMessageId).isNull())
            textMessageEngine->deleteTextMessageByTextMessageId(textMessageId);
    }
}
