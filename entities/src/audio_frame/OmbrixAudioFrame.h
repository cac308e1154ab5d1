#pragma once

#include <QByteArray>
#include <QString>

// One Opus packet with its RTP sequence number and timestamp.
class OmbrixAudioFrame
{
public:
    OmbrixAudioFrame() = default;
    OmbrixAudioFrame(const QByteArray &encodedData, quint16 rtpSequenceNumber, quint32 rtpTimestamp)
        : m_isNull(false)
        , m_encodedData(encodedData)
        , m_rtpSequenceNumber(rtpSequenceNumber)
        , m_rtpTimestamp(rtpTimestamp)
    {
    }

    bool isNull() const { return m_isNull; }
    const QByteArray &encodedData() const { return m_encodedData; }
    quint16 rtpSequenceNumber() const { return m_rtpSequenceNumber; }
    quint32 rtpTimestamp() const { return m_rtpTimestamp; }

    // From the stereo flag of the Opus table-of-contents byte: 2 or 1; 0 without data.
    int channelCount() const;

    QString toString() const;

private:
    bool m_isNull = true;
    QByteArray m_encodedData;
    quint16 m_rtpSequenceNumber = 0;
    quint32 m_rtpTimestamp = 0;
};
