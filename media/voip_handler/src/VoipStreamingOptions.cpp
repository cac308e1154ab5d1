/*
 * Stores the sending options as given and prints them.
 */
#include "VoipStreamingOptions.h"

#include "prime/ToStringHelper.h"

// A default-constructed object holds 0 for both numbers, and nothing is corrected here.
VoipStreamingOptions::VoipStreamingOptions(bool isNewStreamerEnabled, bool isSilenceSuppressionEnabled,
                                           int audioPacketDurationInMilliseconds, int audioBitrate)
    : m_isNewStreamerEnabled(isNewStreamerEnabled)
    , m_isSilenceSuppressionEnabled(isSilenceSuppressionEnabled)
    , m_audioPacketDurationInMilliseconds(audioPacketDurationInMilliseconds)
    , m_audioBitrate(audioBitrate)
{
}

QString VoipStreamingOptions::toString() const
{
    ToStringHelper h(QStringLiteral("VoipStreamingOptions"), QString());
    h.append(QStringLiteral("m_isNewStreamerEnabled"), m_isNewStreamerEnabled);
    h.append(QStringLiteral("m_isSilenceSuppressionEnabled"), m_isSilenceSuppressionEnabled);
    // Shows the requested duration, which may not be the one used: 30 prints as 30 although it
    // counts as 10.
    h.append(QStringLiteral("m_audioPacketDurationInMilliseconds"), QString::number(m_audioPacketDurationInMilliseconds));
    h.append(QStringLiteral("m_audioBitrate"), QString::number(m_audioBitrate));
    return h.toString();
}
