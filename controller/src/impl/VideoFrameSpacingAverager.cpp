/*
 * Holds incoming pictures in a queue and emits them one at a time from a timer chain that re-arms
 * itself. Arrivals only fill the two bounded lists, dropping the oldest entries; the delay of the
 * next step is worked out from both lists.
 */
#include "impl/VideoFrameSpacingAverager.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace controller_impl {

VideoFrameSpacingAverager::VideoFrameSpacingAverager(QObject *parent)
    : QObject(parent)
{
    // Starts the chain at once; with an empty queue it keeps ticking without emitting.
    onService();
}

void VideoFrameSpacingAverager::onVideoFrame(const QImage &videoFrame)
{
    m_arrivalTimes.append(QDateTime::currentMSecsSinceEpoch());
    while (m_arrivalTimes.size() > MaxArrivalTimes)
        m_arrivalTimes.removeFirst();
    m_images.append(videoFrame);
    while (m_images.size() > MaxQueuedImages)
        m_images.removeFirst();
}

double VideoFrameSpacingAverager::averageIntervalInMillis() const
{
    if (m_arrivalTimes.size() <= 1)
        return 41.667;
    return double(m_arrivalTimes.last() - m_arrivalTimes.first()) / double(m_arrivalTimes.size());
}

int VideoFrameSpacingAverager::nextDelayInMillis(double averageIntervalInMillis, qsizetype queued)
{
    // Each waiting picture takes 5 % off: at 40 ms, 5 queued give 30 ms, and 20 queued give 0,
    // which is raised to 1.
    const double delay = averageIntervalInMillis - double(queued) * 0.05 * averageIntervalInMillis;
    // A burst within one millisecond must not make the pacer spin.
    return std::max(1, int(std::round(delay)));
}

void VideoFrameSpacingAverager::onService()
{
    if (!m_images.isEmpty())
        emit videoFrameDispensed(m_images.takeFirst());
    QTimer::singleShot(nextDelayInMillis(averageIntervalInMillis(), m_images.size()), this,
                       &VideoFrameSpacingAverager::onService);
}

} // namespace controller_impl
