#pragma once

#include <QPointer>
#include <QWidget>

class MButton;
class MeetingRecorder;
class ViewContext;

namespace intercom_view_kit_impl {

// The meeting recording controls of the intercom tool bar: start and stop, and while a
// recording runs its progress and pause and resume. Going away stops the recording.
class MeetingRecordingToolBar : public QWidget
{
    Q_OBJECT

public:
    MeetingRecordingToolBar(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    ~MeetingRecordingToolBar() override;

    MButton *startStopButton() const { return m_startStopButton; }
    QWidget *progressWidget() const { return m_progressWidget; }
    MButton *pauseResumeButton() const { return m_pauseResumeButton; }

private:
    void refresh();
    void relayout();

    QPointer<MeetingRecorder> m_recorder;
    QPointer<QWidget> m_progressWidget;
    QPointer<MButton> m_pauseResumeButton;
    MButton *m_startStopButton;
};

} // namespace intercom_view_kit_impl
