/*
 * Averages the growth of a transfer over a sliding window of one-second buckets. onProgress() adds
 * to the last bucket, while a timer opens a new bucket each second and drops the oldest once ten
 * are held. The window starts with one bucket and gets one again from suspend() and reset(), so
 * last() has an element to work on.
 */
#include "misc/DataProcessingSpeedMeter.h"

#include <QDebug>
#include <QTimer>

DataProcessingSpeedMeter::DataProcessingSpeedMeter(QObject *parent)
    : QObject(parent)
{
}

void DataProcessingSpeedMeter::onProgress(qint64 bytesDone, qint64 bytesTotal)
{
    qint64 increment = 0;
    // The first report after a count of 0 only sets the baseline: a transfer resumed at 5000 bytes
    // does not count them as speed. A count that falls back adds nothing either.
    if (m_bytesDone != 0 && bytesDone > m_bytesDone)
        increment = bytesDone - m_bytesDone;
    m_bytesDone = bytesDone;
    m_bytesTotal = bytesTotal;
    m_summarizedIncrements.last() += increment;
    // Without the timer the window stands still, so a finished transfer keeps its last speed.
    if (bytesDone >= bytesTotal)
        deleteShiftTimer();
    else if (!m_shiftTimer)
        createAndStartShiftTimer();
    emit updated();
}

void DataProcessingSpeedMeter::suspend()
{
    m_summarizedIncrements = {0};
    deleteShiftTimer();
    emit updated();
}

void DataProcessingSpeedMeter::reset()
{
    m_bytesDone = 0;
    m_bytesTotal = 0;
    m_summarizedIncrements = {0};
    deleteShiftTimer();
    emit updated();
}

qint64 DataProcessingSpeedMeter::bytesPerSecond() const
{
    const qsizetype len = m_summarizedIncrements.size();
    if (len == 0) {
        qCritical() << "len=" << len;
        return 0;
    }
    qint64 sum = 0;
    for (qint64 v : m_summarizedIncrements)
        sum += v;
    // The bucket still being filled counts as a full second: 3000, 3000 and 0 give 2000.
    return sum / len;
}

DataProcessingProgressInfo DataProcessingSpeedMeter::info() const
{
    return DataProcessingProgressInfo(m_bytesDone, m_bytesTotal, bytesPerSecond());
}

double DataProcessingSpeedMeter::progress() const
{
    return info().progress();
}

QString DataProcessingSpeedMeter::toString() const
{
    return info().toFormattedString();
}

void DataProcessingSpeedMeter::shiftSummarizedIncrementsLeft()
{
    // Emitted before the new bucket is added, so a directly connected receiver reads a mean that
    // an empty bucket has not yet lowered.
    emit updated();
    if (m_summarizedIncrements.size() >= MaxWindowSize)
        m_summarizedIncrements.removeFirst();
    m_summarizedIncrements.append(0);
}

void DataProcessingSpeedMeter::createAndStartShiftTimer()
{
    m_shiftTimer = new QTimer(this);
    connect(m_shiftTimer, &QTimer::timeout, this, &DataProcessingSpeedMeter::shiftSummarizedIncrementsLeft);
    m_shiftTimer->start(1000);
}

void DataProcessingSpeedMeter::deleteShiftTimer()
{
    delete m_shiftTimer;
    m_shiftTimer = nullptr;
}
