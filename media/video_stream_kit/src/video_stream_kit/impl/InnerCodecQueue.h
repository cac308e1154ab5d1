#pragma once

#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"

#include <QByteArray>
#include <QList>
#include <QSize>

namespace video_stream_kit_impl {

// What a codec must remember of a frame it accepted until it emits it. Sequence
// number 0 means "nothing found".
class InnerCodecQueueData
{
public:
    InnerCodecQueueData() = default;
    InnerCodecQueueData(quint32 sequenceNumber, const QSize &frameSize, const QByteArray &userData);
    explicit InnerCodecQueueData(const VideoFrame &frame);
    explicit InnerCodecQueueData(const EncodedVideoFrame &frame);

    quint32 sequenceNumber = 0;
    QSize frameSize = QSize(-1, -1);
    QByteArray userData;
};

// Frames a codec accepted and has not emitted yet, oldest first; pairs the codec's
// (possibly delayed) output with its input.
class InnerCodecQueue
{
public:
    static constexpr qint32 MaxEntries = 64;

    bool isEmpty() const { return m_entries.isEmpty(); }
    qint32 size() const { return qint32(m_entries.size()); }
    void clear() { m_entries.clear(); }
    // A codec that never emits cannot grow the queue without end: beyond MaxEntries the
    // oldest entry is dropped.
    void enqueue(const InnerCodecQueueData &data);
    InnerCodecQueueData dequeueFirst();
    InnerCodecQueueData dequeueLast();
    // Drops older entries (the codec will never emit them) and returns the entry of the
    // sequence number, or the empty value when it is not at the front.
    InnerCodecQueueData dequeue(quint32 sequenceNumber);

private:
    QList<InnerCodecQueueData> m_entries;
};

} // namespace video_stream_kit_impl
