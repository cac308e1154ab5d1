#pragma once

#include <QMetaType>

#include <memory>

struct AVFrame;

namespace media_player_impl {

// A decoded frame that crosses threads: copies share one owned AVFrame, freed with the
// last copy, so a frame whose queued signal never reaches a receiver is freed too.
class SharedAVFrame
{
public:
    SharedAVFrame() = default;
    // Takes ownership of `frame` (may be null).
    explicit SharedAVFrame(AVFrame *frame);
    // A new reference to the buffers of `frame` (av_frame_clone); null when that fails.
    static SharedAVFrame cloneOf(const AVFrame *frame);

    AVFrame *get() const { return m_frame.get(); }
    AVFrame *operator->() const { return m_frame.get(); }
    explicit operator bool() const { return m_frame != nullptr; }

private:
    std::shared_ptr<AVFrame> m_frame;
};

// Frees a frame owned alone, such as one in a decode cache.
struct AVFrameDeleter
{
    void operator()(AVFrame *frame) const;
};
using UniqueAVFrame = std::unique_ptr<AVFrame, AVFrameDeleter>;

// The frame's best-effort time in ms (timestamp × stream time base × 1000, truncated),
// or false when it has none.
bool frameTimeMs(const AVFrame *frame, double timebase, qint64 *ms);
// The frame's duration in ms, 0 when unknown.
qint64 frameDurationMs(const AVFrame *frame, double timebase);

} // namespace media_player_impl

Q_DECLARE_METATYPE(media_player_impl::SharedAVFrame)
