#pragma once

#include "MediaInfo.h"
#include "impl/MediaInterface.h"

class AudioOutput;

namespace media_player_impl {

class MediaFrameSource;

// The audio side of one playback, on the audio thread: a frame source over the file's
// audio stream played by an output on the default device. Its position reports are
// the playback clock.
class AudioHandler : public MediaInterface
{
    Q_OBJECT

public:
    explicit AudioHandler(const media_player::MediaInfo &mediaInfo, QObject *parent = nullptr);
    ~AudioHandler() override;

    MediaFrameSource *source() const { return m_source; }
    AudioOutput *output() const { return m_output; }

public slots:
    void init() override;
    void start() override;
    void pause() override;
    // A fresh decoder and output, continued from the position.
    void seek(int msecs) override;
    void setVolume(int volume) override;

private:
    void setup(qint64 position = -1);
    void cleanup();

    media_player::MediaInfo m_mediaInfo;
    MediaFrameSource *m_source = nullptr;
    AudioOutput *m_output = nullptr;
    int m_volume = 100;
};

} // namespace media_player_impl
