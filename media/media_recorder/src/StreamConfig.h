#pragma once

namespace media_recorder {

// What a recorder stream is to encode; the recorder tells the kinds apart by their type.
class StreamConfig
{
public:
    virtual ~StreamConfig() = default;
    // A new copy of the same kind, owned by the caller.
    virtual StreamConfig *clone() const = 0;
    virtual bool isValid() const = 0;

    // FFmpeg codec id (AVCodecID) of the encoder.
    int codecId() const { return m_codecId; }

protected:
    explicit StreamConfig(int codecId) : m_codecId(codecId) {}
    StreamConfig(const StreamConfig &) = default;
    StreamConfig &operator=(const StreamConfig &) = default;

private:
    int m_codecId;
};

} // namespace media_recorder
