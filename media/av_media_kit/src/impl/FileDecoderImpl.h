/*
 * Declares file decoders for audio and video as thin adapters over one shared core. Each adapter
 * passes its media type to the core, which pairs a demuxing packet source with a codec context and
 * does the reading, peeking and seeking. Callers check isOpen() first, since construction reports
 * no error.
 */
#pragma once

#include "AudioFileDecoder.h"
#include "VideoFileDecoder.h"
#include "impl/AVFormatContextPacketSource.h"
#include "impl/MediaCodecContext.h"

#include <memory>

namespace av_media_kit_core_impl {

// The stream reading shared by the audio and the video file decoder.
class FileDecoderCore
{
public:
    FileDecoderCore(const char *url, AVMediaType mediaType);
    ~FileDecoderCore();

    // Both halves must be open: a readable file whose codec found no working decoder counts as
    // closed.
    bool isOpen() const { return m_source->isOpen() && m_context.isOpen(); }
    AVFrame *next();
    // The frame stays with the core and is returned again until next() or seek() moves on.
    const AVFrame *peek();
    bool seek(long long positionMs);
    const AVFormatContextPacketSource &source() const { return *m_source; }

private:
    // Declared before the codec context, so it is also destroyed after it.
    std::unique_ptr<AVFormatContextPacketSource> m_source;
    MediaCodecContext m_context;
};

class AudioFileDecoderImpl : public av_media_kit::AudioFileDecoder
{
public:
    explicit AudioFileDecoderImpl(const char *url) : m_core(url, AVMEDIA_TYPE_AUDIO) {}

    bool isOpen() const override { return m_core.isOpen(); }
    AVFrame *next() override { return m_core.next(); }
    const AVFrame *peek() override { return m_core.peek(); }
    bool seek(long long positionMs) override { return m_core.seek(positionMs); }
    av_media_kit::AudioFileMetadata metadata() const override;

private:
    FileDecoderCore m_core;
};

// Differs from the audio adapter in the stream type and in offering no peek().
class VideoFileDecoderImpl : public av_media_kit::VideoFileDecoder
{
public:
    explicit VideoFileDecoderImpl(const char *url) : m_core(url, AVMEDIA_TYPE_VIDEO) {}

    bool isOpen() const override { return m_core.isOpen(); }
    AVFrame *next() override { return m_core.next(); }
    bool seek(long long positionMs) override { return m_core.seek(positionMs); }
    av_media_kit::VideoFileMetadata metadata() const override;

private:
    FileDecoderCore m_core;
};

} // namespace av_media_kit_core_impl
