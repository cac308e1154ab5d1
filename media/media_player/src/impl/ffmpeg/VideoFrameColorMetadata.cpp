/*
 * Reads a frame's colour tags and fills the gaps with defaults, so that the shader can be
 * assembled from definite values. Range, transfer and light level are worked out from the frame
 * independently; the matrix also depends on whether the transfer is HDR, so the transfer has to be
 * known first. The frame must not be null.
 */
#include "impl/ffmpeg/VideoFrameColorMetadata.h"

#include <QDebug>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
}

namespace media_player_impl {

namespace {

// Pixel formats whose samples are full range whatever the frame says.
bool isFullRangeFormat(int format)
{
    return format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P
        || format == AV_PIX_FMT_YUVJ440P || format == AV_PIX_FMT_YUVJ411P;
}

int mpegRangeBitsOf(const AVFrame *frame)
{
    // Limited range is the default of YUV video: only a frame that says it is full
    // range, or comes in a full-range format, is shown without expansion.
    if (frame->color_range == AVCOL_RANGE_JPEG || isFullRangeFormat(frame->format))
        return 0;
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    // A format without a usable descriptor is treated as 8-bit limited range.
    if (!descriptor || descriptor->nb_components == 0)
        return 8;
    // The first component's depth stands for the whole format, 10 for yuv420p10le for example. A
    // depth not listed gives 0, the same value as full range.
    switch (descriptor->comp[0].depth) {
    case 8:
    case 10:
    case 12:
    case 14:
    case 16: return descriptor->comp[0].depth;
    default: return 0;
    }
}

VideoFrameColorMetadata::TransferKind transferKindOf(const AVFrame *frame)
{
    switch (frame->color_trc) {
    case AVCOL_TRC_SMPTE2084: return VideoFrameColorMetadata::TransferPQ;
    case AVCOL_TRC_ARIB_STD_B67: return VideoFrameColorMetadata::TransferHLG;
    default: return VideoFrameColorMetadata::TransferNone;
    }
}

VideoFrameColorMetadata::ColorMatrixKind colorMatrixKindOf(const AVFrame *frame, bool hdr)
{
    switch (frame->colorspace) {
    case AVCOL_SPC_RGB: return VideoFrameColorMetadata::MatrixNone;
    case AVCOL_SPC_BT709: return VideoFrameColorMetadata::MatrixBT709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return VideoFrameColorMetadata::MatrixBT601;
    case AVCOL_SPC_SMPTE240M: return VideoFrameColorMetadata::MatrixSMPTE240M;
    case AVCOL_SPC_BT2020_NCL: return VideoFrameColorMetadata::MatrixBT2020;
    default:
        // Reached by an unspecified colour space and by those without a case, such as FCC. An SDR
        // frame 698 wide gets BT.601, one 700 wide gets BT.709.
        if (hdr)
            return VideoFrameColorMetadata::MatrixBT2020;
        return frame->width < VideoFrameColorMetadata::HDWidth ? VideoFrameColorMetadata::MatrixBT601
                                                                 : VideoFrameColorMetadata::MatrixBT709;
    }
}

int maxCLLOf(const AVFrame *frame)
{
    // Without this side data, with a block too short for the struct, or with a MaxCLL of 0, the
    // result is DefaultMaxCLL.
    const AVFrameSideData *data = av_frame_get_side_data(frame, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL);
    if (!data || data->size < sizeof(AVContentLightMetadata))
        return VideoFrameColorMetadata::DefaultMaxCLL;
    const auto *level = reinterpret_cast<const AVContentLightMetadata *>(data->data);
    return level->MaxCLL != 0 ? int(level->MaxCLL) : VideoFrameColorMetadata::DefaultMaxCLL;
}

} // namespace

// isHDR() reads m_transferKind, which is already set because the class declares it before
// m_colorMatrixKind. Members are initialised in declaration order, so swapping the two there would
// make this read an unset value.
VideoFrameColorMetadata::VideoFrameColorMetadata(const AVFrame *frame)
    : m_mpegRangeBits(mpegRangeBitsOf(frame))
    , m_transferKind(transferKindOf(frame))
    , m_colorMatrixKind(colorMatrixKindOf(frame, isHDR()))
    , m_maxCLL(maxCLLOf(frame))
{
    qDebug().nospace() << "Initialized VideoFrameColorMetadata" << ", AVFrame::color_range:" << int(frame->color_range)
                       << ", AVFrame::color_trc:" << int(frame->color_trc)
                       << ", AVFrame::colorspace:" << int(frame->colorspace) << ", maxCLL:" << m_maxCLL;
}

} // namespace media_player_impl
