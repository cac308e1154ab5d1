#pragma once

#include <QtGlobal>

struct AVFrame;

namespace media_player_impl {

// How the YUV samples of a frame become RGB: the limited-range expansion, the colour
// matrix and, for HDR, the transfer function and the light level to map down to SDR.
class VideoFrameColorMetadata
{
public:
    enum TransferKind : int {
        TransferNone = 0,
        TransferPQ = 1,
        TransferHLG = 2,
    };

    enum ColorMatrixKind : int {
        MatrixNone = 0,
        MatrixBT601 = 1,
        MatrixBT709 = 2,
        MatrixBT2020 = 3,
        MatrixSMPTE240M = 4,
    };

    static constexpr int DefaultMaxCLL = 1000;
    // Frames at least this wide with no colour space of their own are taken as HD.
    static constexpr int HDWidth = 700;

    VideoFrameColorMetadata() = default;
    explicit VideoFrameColorMetadata(const AVFrame *frame);

    bool isHDR() const { return m_transferKind == TransferPQ || m_transferKind == TransferHLG; }

    // 0 for full range, else the bit depth of the limited range to expand.
    int m_mpegRangeBits = 0;
    TransferKind m_transferKind = TransferNone;
    ColorMatrixKind m_colorMatrixKind = MatrixNone;
    // Content light level in cd/m².
    int m_maxCLL = DefaultMaxCLL;
};

} // namespace media_player_impl
