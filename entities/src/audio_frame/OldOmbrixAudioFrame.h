/*
 * Carries encoded audio bytes with a sequence number and a UTC time in milliseconds. A frame is
 * fixed once built, apart from assignment as a whole.
 */
#pragma once

#include <QByteArray>
#include <QString>

// An encoded audio frame of the older audio path.
class OldOmbrixAudioFrame
{
public:
    OldOmbrixAudioFrame() = default;
    OldOmbrixAudioFrame(const QByteArray &encodedData, long long sequenceNumber, long long timestampUtcMillis)
        : m_isNull(false)
        , m_encodedData(encodedData)
        , m_sequenceNumber(sequenceNumber)
        , m_timestampUtcMillis(timestampUtcMillis)
    {
    }

    bool isNull() const { return m_isNull; }
    const QByteArray &encodedData() const { return m_encodedData; }
    long long sequenceNumber() const { return m_sequenceNumber; }
    long long timestampUtcMillis() const { return m_timestampUtcMillis; }

    QString toString() const;

private:
    // Cleared only by the constructor that takes data, so a frame built with an empty array is not
    // null.
    bool m_isNull = true;
    QByteArray m_encodedData;
    long long m_sequenceNumber = -1;
    long long m_timestampUtcMillis = -1;
};
