/*
 * Translates an encoder config into libvpx settings and applies them to a context. setConfig()
 * must come first: it fills the main and the layer settings, which configureEncoder() then sends
 * to the codec. m_status carries the latest result between the two, and configureEncoder() refuses
 * to run after a failed setConfig(). The applied config is cleared at the start and filled in only
 * when every setting has been accepted.
 */
#include "video_stream_kit/impl/VpxEncoderConfigurator.h"

#include <QList>
#include <QSize>
#include <QThread>

#include <vpx/vp8cx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace video_stream_kit_impl {

namespace {

// Both limits apply to the whole encoder, and the per-layer limits are derived from them.
constexpr int MaxQuantizer = 48;
constexpr int MinQuantizer = 4;

int roundHalfUp(int value)
{
    return (value + 1) / 2;
}

// Sizes of the spatial layers, smallest first: each lower layer halves the one above
// while the half stays at least 90 lines high, even, and a multiple of 8 wide.
QList<QSize> plannedLayers(const QSize &size)
{
    QList<QSize> layers{size};
    // Two halvings at most, so three layers. 1280x720 gives 320x180, 640x360 and 1280x720; 960x540
    // stops at two because half of 480x270 is 135 lines, an odd height; 854x480 stays single
    // because 427 is not a multiple of 8.
    for (int step = 0; step < 2; ++step) {
        const QSize smallest = layers.first();
        const QSize half(roundHalfUp(smallest.width()), roundHalfUp(smallest.height()));
        if (half.height() < 90 || half.width() % 8 != 0 || half.height() % 2 != 0)
            break;
        layers.prepend(half);
    }
    return layers;
}

} // namespace

VpxEncoderConfigurator::VpxEncoderConfigurator()
{
    // These are plain C structs without initializers of their own.
    std::memset(&m_encoderConfig, 0, sizeof(m_encoderConfig));
    std::memset(&m_svcConfig, 0, sizeof(m_svcConfig));
}

// Exchanges every part of the state together, so the status stays with the settings it describes.
void VpxEncoderConfigurator::swap(VpxEncoderConfigurator &other) noexcept
{
    std::swap(m_requestedConfig, other.m_requestedConfig);
    std::swap(m_appliedConfig, other.m_appliedConfig);
    std::swap(m_encoderConfig, other.m_encoderConfig);
    std::swap(m_svcConfig, other.m_svcConfig);
    std::swap(m_status, other.m_status);
}

bool VpxEncoderConfigurator::setConfig(const VideoFramesEncoderConfig &config)
{
    m_status = VPX_CODEC_OK;
    if (config.isNull()) {
        // A null config is refused before the earlier request is overwritten.
        m_status = VPX_CODEC_INVALID_PARAM;
        return false;
    }
    m_requestedConfig = config;
    m_appliedConfig = VideoFramesEncoderConfig();
    // The main settings go first: they reset the whole encoder struct to defaults, and
    // updateSvcConfig() reads the bitrate they set.
    if (!updateMainConfig())
        return false;
    updateSvcConfig();
    return true;
}

bool VpxEncoderConfigurator::updateMainConfig()
{
    m_status = vpx_codec_enc_config_default(vpx_codec_vp9_cx(), &m_encoderConfig, 0);
    if (m_status != VPX_CODEC_OK)
        return false;
    const VideoFramesEncoderConfig &config = m_requestedConfig;
    // Clamping keeps a negative size from turning into a huge unsigned one.
    m_encoderConfig.g_w = unsigned(std::max(0, config.m_frameSize.width()));
    m_encoderConfig.g_h = unsigned(std::max(0, config.m_frameSize.height()));
    // The timebase is the length of one frame, so the rate is inverted: 30000/1001 frames per
    // second becomes 1001/30000 of a second.
    m_encoderConfig.g_timebase.num = config.m_frameRate.m_den;
    m_encoderConfig.g_timebase.den = config.m_frameRate.m_num;
    // With no lookahead the encoder does not hold frames back to analyze later ones.
    m_encoderConfig.g_lag_in_frames = 0;
    m_encoderConfig.rc_target_bitrate = config.m_targetBitrate;
    // Leaves four threads for other work but uses at least two: 12 available gives 8, while 4
    // gives 2.
    m_encoderConfig.g_threads = unsigned(std::max(2, QThread::idealThreadCount() - 4));
    m_encoderConfig.g_error_resilient = 1;
    m_encoderConfig.g_pass = VPX_RC_ONE_PASS;
    m_encoderConfig.rc_dropframe_thresh = 0;
    m_encoderConfig.rc_resize_allowed = 0;
    m_encoderConfig.rc_end_usage = VPX_CBR;
    m_encoderConfig.rc_min_quantizer = MinQuantizer;
    m_encoderConfig.rc_max_quantizer = MaxQuantizer;
    m_encoderConfig.rc_undershoot_pct = 100;
    m_encoderConfig.rc_overshoot_pct = 100;
    if (config.m_keyFrameDistance == VideoFramesEncoderConfig::NoKeyFrameDistance) {
        // Key frames come only first and on request.
        m_encoderConfig.kf_mode = VPX_KF_DISABLED;
        m_encoderConfig.kf_min_dist = VideoFramesEncoderConfig::NoKeyFrameDistance;
        m_encoderConfig.kf_max_dist = VideoFramesEncoderConfig::NoKeyFrameDistance;
    } else {
        m_encoderConfig.kf_mode = VPX_KF_AUTO;
        // Equal minimum and maximum distances place key frames at a fixed interval.
        m_encoderConfig.kf_min_dist = config.m_keyFrameDistance;
        m_encoderConfig.kf_max_dist = config.m_keyFrameDistance;
    }
    return true;
}

void VpxEncoderConfigurator::updateSvcConfig()
{
    std::memset(&m_svcConfig, 0, sizeof(m_svcConfig));
    const unsigned total = m_encoderConfig.rc_target_bitrate;
    // Without layering, the single layer carries the whole bitrate.
    if (!m_requestedConfig.m_isSvcEnabled) {
        m_encoderConfig.ss_number_layers = 1;
        m_encoderConfig.ts_number_layers = 1;
        m_encoderConfig.ss_target_bitrate[0] = total;
        m_encoderConfig.ts_target_bitrate[0] = total;
        return;
    }
    const QList<QSize> layers = plannedLayers(m_requestedConfig.m_frameSize);
    const int count = int(layers.size());
    m_encoderConfig.ss_number_layers = unsigned(count);
    m_encoderConfig.ts_number_layers = 1;
    m_svcConfig.temporal_layering_mode = 0;
    // Weights 1 : 4 : 16 from the base up.
    const quint64 weightSum = (quint64(1) << (2 * count)) / 3;
    // The weight sum relies on integer division: for three layers 64 / 3 = 21 = 1 + 4 + 16, for
    // two 16 / 3 = 5, for one 4 / 3 = 1. A total of 2100 thus splits into 100, 400 and 1600.
    for (int i = 0; i < count; ++i) {
        const int below = count - 1 - i;
        m_svcConfig.scaling_factor_num[i] = 1;
        // Each step down halves the size, so three layers scale by 1/4, 1/2 and 1/1.
        m_svcConfig.scaling_factor_den[i] = 1 << below;
        const quint64 weight = quint64(1) << (2 * i);
        // The product is computed in 64 bits to avoid overflow, and no layer gets less than 4: a
        // total of 20 would otherwise give the base 20 / 21 = 0.
        const unsigned bitrate = unsigned(std::max<quint64>(4, weight * total / weightSum));
        m_encoderConfig.ss_target_bitrate[i] = bitrate;
        m_encoderConfig.layer_target_bitrate[i] = bitrate;
        m_svcConfig.max_quantizers[i] = MaxQuantizer;
        // Lower layers get a higher floor, 12, 8 and 4 for three layers, which keeps them from
        // spending bits on very fine quantization.
        m_svcConfig.min_quantizers[i] = MinQuantizer + 4 * below;
        // A higher value is faster, so the largest layer gets the quickest setting and the smaller
        // ones can afford more effort.
        m_svcConfig.speed_per_layer[i] = below == 0 ? 9 : 7;
    }
}

// Layering may be requested for a size that plannedLayers() cannot split; the codec then runs as a
// plain single-layer encoder.
bool VpxEncoderConfigurator::isSvcActive() const
{
    return m_requestedConfig.m_isSvcEnabled && m_encoderConfig.ss_number_layers > 1;
}

bool VpxEncoderConfigurator::configureEncoder(vpx_codec_ctx_t *context)
{
    if (m_status != VPX_CODEC_OK)
        return false;
    // A fresh context is initialized, while one already in use takes the new settings in place.
    // Either must succeed before the controls below, which need a live encoder.
    if (context->iface == nullptr)
        m_status = vpx_codec_enc_init(context, vpx_codec_vp9_cx(), &m_encoderConfig, 0);
    else
        m_status = vpx_codec_enc_config_set(context, &m_encoderConfig);
    if (m_status != VPX_CODEC_OK)
        return false;

    const bool svc = isSvcActive();
    // Stores each result in m_status; as the chain stops at the first failure, that error is the
    // one kept for codecErrorMsg().
    const auto apply = [this](vpx_codec_err_t status) {
        m_status = status;
        return status == VPX_CODEC_OK;
    };
    if (!apply(vpx_codec_control(context, VP9E_SET_SVC, svc ? 1 : 0)))
        return false;
    // Layer parameters are sent only when layering was just switched on.
    if (svc && !apply(vpx_codec_control(context, VP9E_SET_SVC_PARAMETERS, &m_svcConfig)))
        return false;
    // Row multithreading and extra tile rows are used only from 512 lines up, where there are
    // enough rows to share among threads.
    const bool tallPicture = m_requestedConfig.m_frameSize.height() >= 512;
    // Tile counts are given to libvpx as base-2 logarithms: a row value of 1 asks for 2 rows, and
    // a column value of 4 for up to 16 columns, limited by the picture width.
    const bool ok = apply(vpx_codec_control(context, VP8E_SET_CPUUSED, 9))
        && apply(vpx_codec_control(context, VP8E_SET_STATIC_THRESHOLD, 0u))
        && apply(vpx_codec_control(context, VP8E_SET_MAX_INTRA_BITRATE_PCT, 100u))
        && apply(vpx_codec_control(context, VP9E_SET_MAX_INTER_BITRATE_PCT, 50u))
        && apply(vpx_codec_control(context, VP9E_SET_COLOR_SPACE, int(VPX_CS_BT_601)))
        && apply(vpx_codec_control(context, VP9E_SET_COLOR_RANGE, int(VPX_CR_STUDIO_RANGE)))
        && apply(vpx_codec_control(context, VP9E_SET_TUNE_CONTENT,
                                   int(m_requestedConfig.m_tuneForScreenSharing ? VP9E_CONTENT_SCREEN
                                                                                : VP9E_CONTENT_DEFAULT)))
        && (!tallPicture
            || (apply(vpx_codec_control(context, VP9E_SET_ROW_MT, 1u))
                && apply(vpx_codec_control(context, VP9E_SET_TILE_ROWS, 1))))
        && apply(vpx_codec_control(context, VP9E_SET_TILE_COLUMNS, 4))
        && apply(vpx_codec_control(context, VP9E_SET_DISABLE_LOOPFILTER, 0))
        && apply(vpx_codec_control(context, VP8E_SET_TUNING, int(VP8_TUNE_PSNR)))
        && apply(vpx_codec_control(context, VP9E_SET_FRAME_PERIODIC_BOOST, 0u))
        && apply(vpx_codec_control(context, VP9E_SET_NOISE_SENSITIVITY, 1u));
    if (!ok)
        return false;

    // Rebuilt from the settings actually sent, with the timebase turned back into a frame rate, so
    // that VpxEncoder::configure() can compare it with the next request.
    m_appliedConfig = VideoFramesEncoderConfig(
        VideoCodecType::VP9, QSize(int(m_encoderConfig.g_w), int(m_encoderConfig.g_h)),
        FrameRate(m_encoderConfig.g_timebase.den, m_encoderConfig.g_timebase.num), m_encoderConfig.rc_target_bitrate,
        m_encoderConfig.kf_max_dist, m_requestedConfig.m_isSvcEnabled, m_requestedConfig.m_tuneForScreenSharing);
    return true;
}

} // namespace video_stream_kit_impl
