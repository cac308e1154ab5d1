/*
 * Shows the running time and file size of a recording in two small labels, one above the other.
 * The widget keeps no reference to the recorder: it connects to its progress signal once and
 * rewrites both texts on each update.
 */
#include "impl/RecordingProgressWidget.h"

#include "impl/MeetingRecorderImpl.h"
#include "impl/Msg.h"
#include "widgets/label/MLabel.h"
#include "misc/DataSizeFormatter.h"
#include "time_util/TimeUtil.h"
#include "typography/FontUtil.h"

#include <QFontMetrics>
#include <QVBoxLayout>

namespace meeting_recorder_impl {

namespace {

const QString InitialTime = QStringLiteral("00:00:00");

} // namespace

RecordingProgressWidget::RecordingProgressWidget(const MeetingRecorderImpl *recorder, QWidget *parent)
    : QWidget(parent)
    , m_timeLabel(new MLabel(InitialTime, this))
    , m_sizeLabel(new MLabel(QStringLiteral("0 Bytes"), this))
{
    setToolTip(Msg::meetingRecordingInProgress() + QStringLiteral("…"));
    QFont labelFont = font();
    FontUtil::stepFontSize(-3, &labelFont, this);
    // The width is measured with the reduced font, so the font must be set up first. A rectangle
    // from 0 to 55 gives 56, as QRect includes both edges. Fixing both labels to it keeps the
    // widget from changing width as the digits change.
    const int width = [&] {
        const QRect rect = QFontMetrics(labelFont).boundingRect(InitialTime);
        return rect.right() - rect.left() + 1;
    }();
    for (MLabel *label : {m_timeLabel, m_sizeLabel}) {
        label->setFont(labelFont);
        label->setFixedWidth(width);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_timeLabel);
    layout->addWidget(m_sizeLabel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(recorder, &MeetingRecorderImpl::recordingProgressUpdated, this,
            &RecordingProgressWidget::onRecordingProgressInfoUpdated);
}

// The values are totals, not increments, so a skipped update leaves no lasting error.
void RecordingProgressWidget::onRecordingProgressInfoUpdated(const RecordingProgressInfo &recordingProgressInfo)
{
    m_timeLabel->setText(TimeUtil::formatDuration(recordingProgressInfo.durationMillis(), QStringLiteral("hh:mm:ss")));
    m_sizeLabel->setText(DataSizeFormatter::format(recordingProgressInfo.bytesWritten()));
}

} // namespace meeting_recorder_impl
