#pragma once

#include "media_frame/MediaFrame.h"

#include <QDebug>
#include <QMetaType>

#include <functional>

namespace media_recorder {

// Owns at most one frame. A copy holds a clone sharing the frame's buffers; a move takes
// the frame over. Registered as a meta-type (a queued addNextFrame copies it): two
// pointers are equal when they hold the same frame, ordered by the frames' addresses.
class MediaFramePtr
{
public:
    MediaFramePtr() = default;
    explicit MediaFramePtr(MediaFrame *frame) : m_frame(frame) {}
    MediaFramePtr(const MediaFramePtr &other);
    MediaFramePtr(MediaFramePtr &&other) noexcept;
    // Clones first, so a failing clone leaves this pointer as it was.
    MediaFramePtr &operator=(const MediaFramePtr &other);
    // Exchanges the two frames.
    MediaFramePtr &operator=(MediaFramePtr &&other) noexcept;
    ~MediaFramePtr();

    void reset(MediaFrame *frame = nullptr);
    // The frame, now owned by the caller; this pointer is left empty.
    MediaFrame *take();

    MediaFrame *get() const { return m_frame; }
    MediaFrame *operator->() const { return m_frame; }
    MediaFrame &operator*() const { return *m_frame; }
    bool isNull() const { return m_frame == nullptr; }
    explicit operator bool() const { return m_frame != nullptr; }

    friend bool operator==(const MediaFramePtr &a, const MediaFramePtr &b) { return a.m_frame == b.m_frame; }
    friend bool operator<(const MediaFramePtr &a, const MediaFramePtr &b)
    {
        return std::less<const MediaFrame *>()(a.m_frame, b.m_frame);
    }

private:
    MediaFrame *m_frame = nullptr;
};

// The address it holds.
QDebug operator<<(QDebug debug, const MediaFramePtr &pointer);

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::MediaFramePtr)
