// Frame bytes from peers and devices. The first byte picks the reader: 0 the extra
// data list of a video packet (an accepted list must write back to the same bytes),
// 1 raw planes of a device frame whose format and geometry come from the next bytes,
// 2 a JPEG camera frame, 3 the ArgList form of an encoded packet from a peer (an
// accepted packet must write back to an equal list), 4 a video packet with that extra
// data converted into an FFmpeg packet.
#include "VideoFrameData.h"
#include "AVPacketPtr.h"
#include "VideoPacket.h"
#include "VideoPacketExtraData.h"
#include "impl/AVPacketPtr.h"
#include "serialization/ArgList.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

using namespace av_media_kit;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(ignoreMessage), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const int mode = data[0] % 5;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    if (mode == 0) {
        VideoPacketExtraDataList list;
        if (VideoPacketExtraDataList::fromByteArray(bytes, &list)) {
            VideoPacketExtraDataList again;
            check(VideoPacketExtraDataList::fromByteArray(list.toByteArray(), &again));
            check(again == list);
        }
        return 0;
    }
    if (mode == 1) {
        if (bytes.size() < 6)
            return 0;
        const auto format = VideoFrameFormat::PixelFormat(uchar(bytes[0]) % 8);
        const int width = uchar(bytes[1]) % 64;
        const int height = uchar(bytes[2]) % 64;
        const int stride = int(qint8(bytes[3]));
        const int declared = uchar(bytes[4]) * 16;
        const int rotation = (uchar(bytes[5]) % 4) * 90;
        const QByteArray pixels = bytes.mid(6);
        const uchar *planes[] = {reinterpret_cast<const uchar *>(pixels.constData())};
        const int sizes[] = {qMin(declared, int(pixels.size()))};
        const int strides[] = {stride};
        const VideoFrameDataPtr frame = VideoFrameData::createFrom(
            VideoFrameFormat(format, QSize(width, height)),
            Transform(rotation != 0 && (bytes[5] & 0x80), Transform::RotateAngle(rotation)), 1, planes, sizes, strides);
        if (frame) {
            (void)frame->toImage();
            (void)frame->scale(QSize(width / 2 + 2, height / 2 + 2));
            (void)frame->crop(QRect(1, 1, width / 2, height / 2));
        }
        return 0;
    }
    if (mode == 3) {
        ArgList args;
        if (!ArgList::fromByteArray(bytes, &args))
            return 0;
        const ffmpeg_toolkit::AVPacketPtr packet = ffmpeg_toolkit::AVPacketPtr::fromArgs(args);
        check(bool(packet));
        const ArgList again = packet.toArgs();
        const ffmpeg_toolkit::AVPacketPtr second = ffmpeg_toolkit::AVPacketPtr::fromArgs(again);
        check(second.toArgs() == again);
        return 0;
    }
    if (mode == 4) {
        VideoPacketExtraDataList list;
        if (!VideoPacketExtraDataList::fromByteArray(bytes, &list))
            return 0;
        const VideoPacket packet("data", 0, true, 1, 2, 3, QSize(1, 30), list);
        const av_media_kit_core_impl::AVPacketPtr converted = av_media_kit_core_impl::AVPacketPtr::createFrom(packet);
        if (converted)
            check(converted.toVideoPacket().m_data == packet.m_data);
        return 0;
    }
    const uchar *planes[] = {reinterpret_cast<const uchar *>(bytes.constData())};
    const int sizes[] = {int(bytes.size())};
    const int strides[] = {0};
    const VideoFrameDataPtr frame = VideoFrameData::createFrom(VideoFrameFormat(VideoFrameFormat::JPEG, QSize(2, 2)), 1,
                                                               planes, sizes, strides);
    if (frame)
        check(frame->videoFrameFormat().m_pixelFormat == VideoFrameFormat::RGB32);
    return 0;
}
