/*
 * Remembers the frames a codec has taken until their output appears. FFMPEGEncoder enqueues after
 * a successful send and dequeues by the packet's number; entries must be added in rising sequence
 * order for that lookup to work. A lookup that finds nothing logs an error and returns the empty
 * value.
 */
#include "video_stream_kit/impl/InnerCodecQueue.h"

#include <QDebug>

namespace video_stream_kit_impl {

InnerCodecQueueData::InnerCodecQueueData(quint32 sequenceNumber, const QSize &frameSize, const QByteArray &userData)
    : sequenceNumber(sequenceNumber)
    , frameSize(frameSize)
    , userData(userData)
{
}

InnerCodecQueueData::InnerCodecQueueData(const VideoFrame &frame)
    : InnerCodecQueueData(frame.sequenceNumber, frame.frameImage.size(), frame.userData)
{
}

InnerCodecQueueData::InnerCodecQueueData(const EncodedVideoFrame &frame)
    : InnerCodecQueueData(frame.sequenceNumber, frame.originalFrameSize, frame.userData)
{
}

void InnerCodecQueue::enqueue(const InnerCodecQueueData &data)
{
    m_entries.append(data);
    // The 65th pending entry pushes out the first, whose output, if it still comes, will find no
    // match.
    while (m_entries.size() > MaxEntries) {
        qCritical() << "Pending frame skipped:" << m_entries.first().sequenceNumber;
        m_entries.removeFirst();
    }
}

InnerCodecQueueData InnerCodecQueue::dequeueFirst()
{
    if (m_entries.isEmpty()) {
        qCritical() << "Pending queue is empty";
        return {};
    }
    return m_entries.takeFirst();
}

InnerCodecQueueData InnerCodecQueue::dequeueLast()
{
    if (m_entries.isEmpty()) {
        qCritical() << "Pending queue is empty";
        return {};
    }
    return m_entries.takeLast();
}

InnerCodecQueueData InnerCodecQueue::dequeue(quint32 sequenceNumber)
{
    // With 5, 6 and 8 pending, asking for 6 drops 5 and returns 6. Asking for 7 next returns the
    // empty value and leaves 8 in place.
    while (!m_entries.isEmpty() && m_entries.first().sequenceNumber < sequenceNumber) {
        qCritical() << "Pending frame skipped:" << m_entries.first().sequenceNumber;
        m_entries.removeFirst();
    }
    if (m_entries.isEmpty()) {
        qCritical() << "Pending queue is empty";
        return {};
    }
    if (m_entries.first().sequenceNumber == sequenceNumber)
        return m_entries.takeFirst();
    qCritical() << "Trying to dequeue old frame.";
    return {};
}

} // namespace video_stream_kit_impl
