#pragma once

#include <QString>

// How the captured voice is sent: the Opus frame form with RTP numbering or the older
// frame form, Opus discontinuous transmission, audio per packet (10, 20, 40 or 60 ms;
// any other value counts as 10) and the Opus bitrate in bits per second.
class VoipStreamingOptions
{
public:
    VoipStreamingOptions() = default;
    VoipStreamingOptions(bool isNewStreamerEnabled, bool isSilenceSuppressionEnabled,
                         int audioPacketDurationInMilliseconds, int audioBitrate);

    bool operator==(const VoipStreamingOptions &other) const = default;

    QString toString() const;

    bool m_isNewStreamerEnabled = false;
    bool m_isSilenceSuppressionEnabled = false;
    int m_audioPacketDurationInMilliseconds = 0;
    int m_audioBitrate = 0;
};
