/*
 * Wraps FFmpeg's frame calls so that failures become exceptions. ref() shares buffers, detach()
 * separates them before a write, and clone() chains the two. Frames are returned as raw pointers
 * that the caller must hand to free().
 */
#include "impl/MediaFramePrivate.h"

#include <new>
#include <stdexcept>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

namespace media_recorder::media_recorder_impl {

namespace {

void throwOn(int result, const char *text)
{
    // Tested first, since this code is negative too and would otherwise end as a runtime_error.
    if (result == AVERROR(ENOMEM))
        throw std::bad_alloc();
    if (result < 0)
        throw std::runtime_error(text);
}

} // namespace

AVFrame *MediaFramePrivate::create()
{
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        throw std::bad_alloc();
    return frame;
}

void MediaFramePrivate::free(AVFrame **frame)
{
    av_frame_free(frame);
}

AVFrame *MediaFramePrivate::ref(const AVFrame *frame)
{
    AVFrame *copy = create();
    const int result = av_frame_ref(copy, frame);
    if (result < 0) {
        // The new frame has no other owner yet, so it must be freed before the throw.
        av_frame_free(&copy);
        throwOn(result, "bad frame");
    }
    return copy;
}

void MediaFramePrivate::detach(AVFrame *frame)
{
    throwOn(av_frame_make_writable(frame), "bad frame");
}

AVFrame *MediaFramePrivate::clone(const AVFrame *frame)
{
    AVFrame *copy = ref(frame);
    try {
        // The fresh reference shares its buffers with the source, which forces a copy here and
        // leaves the source untouched.
        detach(copy);
    } catch (...) {
        av_frame_free(&copy);
        throw;
    }
    return copy;
}

void MediaFramePrivate::unref(AVFrame *frame)
{
    av_frame_unref(frame);
}

void MediaFramePrivate::createBuffers(AVFrame *frame)
{
    // Format and dimensions, or the sample count and channel layout, must already be set on the
    // frame.
    throwOn(av_frame_get_buffer(frame, 0), "av_frame_get_buffer failed: invalid frame params");
}

} // namespace media_recorder::media_recorder_impl
