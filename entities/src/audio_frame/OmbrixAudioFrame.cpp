/*
 * Reads the channel count from an Opus packet and prints the frame without its audio bytes.
 */
#include "audio_frame/OmbrixAudioFrame.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

int OmbrixAudioFrame::channelCount() const
{
    if (m_isNull || m_encodedData.isEmpty())
        return 0;
    // A first byte of 0xFC has bit 0x04 set and gives 2; 0x78 does not and gives 1.
    return (static_cast<unsigned char>(m_encodedData.at(0)) & 0x04) ? 2 : 1;
}

QString OmbrixAudioFrame::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_encodedData.size()"), QString::number(m_encodedData.size()));
    helper.append(QStringLiteral("m_rtpSequenceNumber"), QString::number(m_rtpSequenceNumber));
    helper.append(QStringLiteral("m_rtpTimestamp"), QString::number(m_rtpTimestamp));
    return helper.toString();
}
