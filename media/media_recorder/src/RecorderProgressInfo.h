#pragma once

#include <QMetaType>
#include <QString>

namespace media_recorder {

// How far a recording has come: media time recorded and bytes written to the output.
class RecorderProgressInfo
{
public:
    RecorderProgressInfo() = default;
    RecorderProgressInfo(qint64 durationMillis, qint64 bytesWritten)
        : m_durationMillis(durationMillis)
        , m_bytesWritten(bytesWritten)
    {
    }

    qint64 durationMillis() const { return m_durationMillis; }
    qint64 bytesWritten() const { return m_bytesWritten; }

    // RecorderProgressInfo[m_durationMillis=5000, m_bytesWritten=81234]
    QString toString() const;

private:
    qint64 m_durationMillis = 0;
    qint64 m_bytesWritten = 0;
};

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::RecorderProgressInfo)
