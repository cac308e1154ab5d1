#pragma once

#include "impl/media_stream/MediaStream.h"

#include <memory>

namespace media_recorder {
class AudioStreamConfig;
}

namespace media_recorder::media_recorder_impl {

class AudioQueue;

// Encodes audio: the samples are resampled into the encoder's format, cut into chunks of
// the encoder's frame size and stamped with the running sample count. At the end the
// remainder is padded with silence to a whole chunk.
class AudioStream : public MediaStream
{
public:
    AudioStream(MediaRecorderImpl *recorder, const StreamConfig &config);
    ~AudioStream() override;

    const AudioStreamConfig *audioConfig() const;
    // Samples per channel per encoded frame; -1 before init.
    int chunkSize() const { return m_chunkSize; }

protected:
    bool init() override;
    bool checkInputFrame(const MediaFrame *frame) const override;
    void processFrame(MediaFramePtr frame) override;
    void finishEncoding() override;

private:
    void encodeChunk(MediaFramePtr chunk);

    std::unique_ptr<AudioQueue> m_audioQueue;
    int m_chunkSize = -1;
    qint64 m_samplesCount = 0;
};

} // namespace media_recorder::media_recorder_impl
