/*
 * Implements the ownership of a single frame: each operation clones it, hands it over or deletes
 * it, so that no two pointers come to own the same one.
 */
#include "MediaFramePtr.h"

#include <utility>

namespace media_recorder {

MediaFramePtr::MediaFramePtr(const MediaFramePtr &other) : m_frame(other.m_frame ? other.m_frame->clone() : nullptr) {}

MediaFramePtr::MediaFramePtr(MediaFramePtr &&other) noexcept : m_frame(std::exchange(other.m_frame, nullptr)) {}

MediaFramePtr &MediaFramePtr::operator=(const MediaFramePtr &other)
{
    if (this != &other) {
        // The old frame goes into the local copy and is deleted with it.
        MediaFramePtr copy(other);
        std::swap(m_frame, copy.m_frame);
    }
    return *this;
}

MediaFramePtr &MediaFramePtr::operator=(MediaFramePtr &&other) noexcept
{
    // The old frame lives on in the other pointer until that one lets go.
    if (this != &other)
        std::swap(m_frame, other.m_frame);
    return *this;
}

MediaFramePtr::~MediaFramePtr()
{
    delete m_frame;
}

// Must not be given the frame already held, as that one is deleted.
void MediaFramePtr::reset(MediaFrame *frame)
{
    delete std::exchange(m_frame, frame);
}

MediaFrame *MediaFramePtr::take()
{
    return std::exchange(m_frame, nullptr);
}

QDebug operator<<(QDebug debug, const MediaFramePtr &pointer)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << static_cast<const void *>(pointer.get());
    return debug;
}

} // namespace media_recorder
