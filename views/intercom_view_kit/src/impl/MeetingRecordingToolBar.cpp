/*
 * Keeps the start and stop button in place and adds a progress widget and a pause button while the
 * recorder is not stopped. Each state change of the recorder leads to a refresh, which creates or
 * deletes these two extras and then has the row laid out anew. The recorder and the extras are
 * held by QPointer, so one that is deleted reads as null.
 */
#include "impl/MeetingRecordingToolBar.h"

#include "IntercomButtonStyle.h"

#include "MeetingRecorder.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>

namespace intercom_view_kit_impl {

namespace {

constexpr int SpacingDip = 16;

} // namespace

MeetingRecordingToolBar::MeetingRecordingToolBar(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_recorder(MeetingRecorder::instance(roomId, viewContext))
    , m_startStopButton(new MButton(this))
{
    m_startStopButton->setAction(m_recorder->startStopAction(), false);
    m_startStopButton->setStyle(IntercomButtonStyle::blueWhenChecked());
    relayout();
    connect(m_recorder, &MeetingRecorder::stateChanged, this, &MeetingRecordingToolBar::refresh);
    refresh();
}

MeetingRecordingToolBar::~MeetingRecordingToolBar()
{
    if (m_recorder)
        m_recorder->setState(MeetingRecorder::Stopped);
}

void MeetingRecordingToolBar::refresh()
{
    // A recorder that no longer exists counts as stopped, which also removes the extras.
    const bool stopped = !m_recorder || m_recorder->state() == MeetingRecorder::Stopped;
    // The progress widget doubles as the sign that the extras exist, so a change between two
    // states other than Stopped creates nothing twice.
    if (!stopped && !m_progressWidget) {
        m_progressWidget = m_recorder->createProgressWidget(this);
        m_pauseResumeButton = new MButton(this);
        m_pauseResumeButton->setAction(m_recorder->pauseResumeAction(), false);
        m_pauseResumeButton->setStyle(IntercomButtonStyle::purpleWhenChecked());
        relayout();
    } else if (stopped && m_progressWidget) {
        // Deleting the objects clears their QPointers, so the relayout that follows sees only the
        // start and stop button.
        delete m_progressWidget.data();
        delete m_pauseResumeButton.data();
        relayout();
    }
    update();
}

void MeetingRecordingToolBar::relayout()
{
    // QWidget does not accept a second layout while it has one, so the old one must go first. The
    // widgets are children of the bar and outlive it.
    delete layout();
    const int spacing = DpiInfo(this).dipToLogicalX(SpacingDip);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_progressWidget) {
        layout->addWidget(m_progressWidget);
        layout->addItem(new HSpacerItem(spacing, layout));
    }
    if (m_pauseResumeButton) {
        layout->addWidget(m_pauseResumeButton);
        layout->addItem(new HSpacerItem(spacing, layout));
    }
    layout->addWidget(m_startStopButton);
}

} // namespace intercom_view_kit_impl
