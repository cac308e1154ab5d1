/*
 * Owns and clones decoded frames, and converts their times from stream ticks to milliseconds.
 */
#include "impl/ffmpeg/SharedAVFrame.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/frame.h>
}

#include <cmath>

namespace media_player_impl {

void AVFrameDeleter::operator()(AVFrame *frame) const
{
    // av_frame_free also nulls the pointer it is given, which here is just the local copy.
    av_frame_free(&frame);
}

SharedAVFrame::SharedAVFrame(AVFrame *frame)
{
    if (frame)
        m_frame = std::shared_ptr<AVFrame>(frame, AVFrameDeleter());
}

SharedAVFrame SharedAVFrame::cloneOf(const AVFrame *frame)
{
    return SharedAVFrame(frame ? av_frame_clone(frame) : nullptr);
}

namespace {

// Leaves ms untouched on failure. For example, 3003 ticks at 1/90000 s give 33.37, stored as 33.
bool toMs(int64_t ticks, double timebase, qint64 *ms)
{
    const double value = double(ticks) * timebase * 1000.0;
    // Checked before the cast, which is undefined for values outside qint64; a NaN or infinite
    // time base ends here too.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
        return false;
    *ms = qint64(value);
    return true;
}

} // namespace

bool frameTimeMs(const AVFrame *frame, double timebase, qint64 *ms)
{
    if (!frame || frame->best_effort_timestamp == AV_NOPTS_VALUE)
        return false;
    return toMs(frame->best_effort_timestamp, timebase, ms);
}

qint64 frameDurationMs(const AVFrame *frame, double timebase)
{
    qint64 ms = 0;
    if (!frame || frame->pkt_duration <= 0 || !toMs(frame->pkt_duration, timebase, &ms))
        return 0;
    return ms;
}

} // namespace media_player_impl
