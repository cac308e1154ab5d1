#pragma once

#include "video_stream_kit/impl/VideoFramesEncoderConfig.h"

#include <vpx/vpx_encoder.h>

namespace video_stream_kit_impl {

// Turns a codec configuration into libvpx settings, with the plan of spatial layers
// (quarter, half and full size) when layers are asked for.
class VpxEncoderConfigurator
{
public:
    VpxEncoderConfigurator();

    // False for a null config or when libvpx has no defaults for it.
    bool setConfig(const VideoFramesEncoderConfig &config);
    // Initialises the context (or reconfigures it) and applies the controls.
    bool configureEncoder(vpx_codec_ctx_t *context);

    const VideoFramesEncoderConfig &requestedConfig() const { return m_requestedConfig; }
    // Rebuilt from the libvpx settings after a successful configureEncoder; null before.
    const VideoFramesEncoderConfig &appliedConfig() const { return m_appliedConfig; }
    const vpx_codec_enc_cfg_t &encoderConfig() const { return m_encoderConfig; }
    const vpx_svc_extra_cfg_t &svcConfig() const { return m_svcConfig; }
    vpx_codec_err_t status() const { return m_status; }
    // Whether layers are in use (asked for, and more than one planned).
    bool isSvcActive() const;

    void swap(VpxEncoderConfigurator &other) noexcept;

private:
    bool updateMainConfig();
    void updateSvcConfig();

    VideoFramesEncoderConfig m_requestedConfig;
    VideoFramesEncoderConfig m_appliedConfig;
    vpx_codec_enc_cfg_t m_encoderConfig;
    vpx_svc_extra_cfg_t m_svcConfig;
    vpx_codec_err_t m_status = VPX_CODEC_INVALID_PARAM;
};

} // namespace video_stream_kit_impl
