#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace meeting_recorder_impl {

// Progress of one meeting recording: bytes in the file and recorded milliseconds.
class RecordingProgressInfo
{
public:
    RecordingProgressInfo() = default;
    RecordingProgressInfo(qint64 bytesWritten, qint64 durationMillis)
        : m_bytesWritten(bytesWritten)
        , m_durationMillis(durationMillis)
    {
    }

    qint64 bytesWritten() const { return m_bytesWritten; }
    qint64 durationMillis() const { return m_durationMillis; }

private:
    qint64 m_bytesWritten = 0;
    qint64 m_durationMillis = 0;
};

} // namespace meeting_recorder_impl

Q_DECLARE_METATYPE(meeting_recorder_impl::RecordingProgressInfo)
