// Encoded video frames from peers. The first byte picks the reader: 0 the byte form of
// an encoded frame (an accepted frame must write back to bytes that read as the same
// frame); 1 and 2 the packet layer of the FFmpeg stream codecs (H.264, HEVC): the rest
// is the layer's data, decoded by a long-lived decoder as a peer's stream would be.
#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/impl/FFMPEGDecoder.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

video_stream_kit_impl::FFMPEGDecoder &decoder(VideoCodecType type)
{
    static video_stream_kit_impl::FFMPEGDecoder h264(VideoCodecType::FFMPEG_H264);
    static video_stream_kit_impl::FFMPEGDecoder hevc(VideoCodecType::FFMPEG_HEVC);
    return type == VideoCodecType::FFMPEG_H264 ? h264 : hevc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(ignoreMessage), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    if (mode == 0) {
        const EncodedVideoFrame frame = EncodedVideoFrame::fromByteArray(bytes);
        if (frame.isNull())
            return 0;
        const QByteArray written = frame.toByteArray();
        const EncodedVideoFrame again = EncodedVideoFrame::fromByteArray(written);
        check(!again.isNull());
        check(again.toByteArray() == written);
        return 0;
    }

    const VideoCodecType type = mode == 1 ? VideoCodecType::FFMPEG_H264 : VideoCodecType::FFMPEG_HEVC;
    const EncodedVideoFrame frame(type, 1, QSize(64, 48), {EncodedVideoFrameSVCLayer(QSize(64, 48), 100, bytes)}, true);
    QList<VideoFrame> out;
    decoder(type).decodeFrame(frame, &out);
    for (const VideoFrame &picture : out)
        check(picture.frameImage.size() == QSize(64, 48));
    return 0;
}
