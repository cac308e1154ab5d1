#pragma once

#include "impl/RecordingProgressInfo.h"

#include <QWidget>

class MLabel;

namespace meeting_recorder_impl {

class MeetingRecorderImpl;

// The recorded time above the file size of a running recording.
class RecordingProgressWidget : public QWidget
{
    Q_OBJECT

public:
    RecordingProgressWidget(const MeetingRecorderImpl *recorder, QWidget *parent);

    MLabel *timeLabel() const { return m_timeLabel; }
    MLabel *sizeLabel() const { return m_sizeLabel; }

    void onRecordingProgressInfoUpdated(const meeting_recorder_impl::RecordingProgressInfo &recordingProgressInfo);

private:
    MLabel *m_timeLabel;
    MLabel *m_sizeLabel;
};

} // namespace meeting_recorder_impl
