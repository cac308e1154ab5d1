#pragma once

struct AVFrame;

namespace media_recorder::media_recorder_impl {

// The FFmpeg frame behind every recorder frame: reference-counted buffers shared between
// copies and copied before a change. Failures throw: std::bad_alloc when memory runs out,
// std::runtime_error otherwise.
class MediaFramePrivate
{
public:
    MediaFramePrivate() = delete;

    static AVFrame *create();
    // Frees the frame and nulls the pointer.
    static void free(AVFrame **frame);
    // A new frame on the same buffers with the same properties.
    static AVFrame *ref(const AVFrame *frame);
    // Makes the buffers writable, copying them when they are shared.
    static void detach(AVFrame *frame);
    // An independent writable copy.
    static AVFrame *clone(const AVFrame *frame);
    // Drops the buffers and resets the properties.
    static void unref(AVFrame *frame);
    // Buffers for the frame's format and size or sample count, default alignment.
    static void createBuffers(AVFrame *frame);
};

} // namespace media_recorder::media_recorder_impl
