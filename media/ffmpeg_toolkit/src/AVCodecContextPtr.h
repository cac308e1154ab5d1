#pragma once

#include "AVDictionaryPtr.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVCodec;
struct AVCodecContext;

namespace ffmpeg_toolkit {

// An owned codec context whose pixel format choice prefers the hardware surface
// format of the device holder its `opaque` field points at.
class AVCodecContextPtr
{
public:
    explicit AVCodecContextPtr(const AVCodec *codec);
    AVCodecContextPtr(const AVCodecContextPtr &) = delete;
    AVCodecContextPtr &operator=(const AVCodecContextPtr &) = delete;
    ~AVCodecContextPtr();

    bool isEncoder() const;
    bool isDecoder() const;
    bool isOpened() const;
    // Options the codec did not take stay in the dictionary.
    bool open(AVDictionaryPtr &options);

    AVCodecContext *get() const { return m_context; }
    AVCodecContext *operator->() const { return m_context; }

    static AVPixelFormat customGetFormatFowHWAccelerationSupport(AVCodecContext *context,
                                                                 const AVPixelFormat *formats);

private:
    AVCodecContext *m_context = nullptr;
};

} // namespace ffmpeg_toolkit
