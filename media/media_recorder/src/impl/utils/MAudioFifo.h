#pragma once

#include "impl/MChannelLayout.h"

struct AVAudioFifo;
struct AVFrame;

namespace media_recorder::media_recorder_impl {

// An FFmpeg audio FIFO of one sample format and channel layout that grows on demand.
// Movable, not copyable.
class MAudioFifo
{
public:
    MAudioFifo() = default;
    MAudioFifo(int avSampleFormat, const MChannelLayout &channelLayout, int capacity);
    MAudioFifo(MAudioFifo &&other) noexcept;
    MAudioFifo &operator=(MAudioFifo &&other) noexcept;
    MAudioFifo(const MAudioFifo &) = delete;
    MAudioFifo &operator=(const MAudioFifo &) = delete;
    ~MAudioFifo();

    bool isValid() const;
    int size() const;
    int space() const;
    int capacity() const { return size() + space(); }
    void reset();
    void drain(int count);

    // Samples written or read, -1 for null planes, a negative count or an FFmpeg error.
    int write(void *const *planes, int count);
    int read(void *const *planes, int count);
    int peek(void *const *planes, int count) const;
    // Into a frame made anew with that many samples (negative: all) in the FIFO's format;
    // the samples read, 0 for a count of 0, -1 on failure (the frame is then reset).
    int readFrame(AVFrame *frame, int count);
    int peekFrame(AVFrame *frame, int count) const;
    // The frame's samples, at most `count` when it is 0 or more; -1 for a null frame or one
    // of another format or layout.
    int writeFrame(const AVFrame *frame, int count);

private:
    int intoFrame(AVFrame *frame, int count, bool consume) const;

    int m_sampleFormat = -1;
    MChannelLayout m_channelLayout;
    AVAudioFifo *m_fifo = nullptr;
};

} // namespace media_recorder::media_recorder_impl
