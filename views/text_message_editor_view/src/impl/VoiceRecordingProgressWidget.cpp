/*
 * Shows that a recording is running and how long it has lasted. The widget measures nothing
 * itself: the time comes in through setVoiceMessageDuration(), and setErrorText() puts an error in
 * place of the status.
 */
#include "impl/VoiceRecordingProgressWidget.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>

namespace text_message_editor_view_impl {

namespace {

const QColor recordingColor(0xC6, 0x28, 0x28);

} // namespace

VoiceRecordingProgressWidget::VoiceRecordingProgressWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconWidget(new SvgIconWidget(Glyphs::microphoneFilled(), this))
    , m_statusLabel(new MLabel(Msg::recording_in_progress(), this))
    , m_durationLabel(new MLabel(formatDuration(0), this))
{
    const DpiInfo dpi(this);
    m_iconWidget->setSizeHintInDip(QSize(16, 16));
    m_iconWidget->setMonochrome(true);
    m_iconWidget->setColor(recordingColor);
    m_iconWidget->setIconAspectRatioMode(Qt::KeepAspectRatio);
    m_iconWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_statusLabel->setTextColor(recordingColor);
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignVCenter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalX(8));
    layout->addWidget(m_iconWidget);
    layout->addWidget(m_statusLabel);
    // Pushes the time to the far edge, away from the status text.
    layout->addStretch(1);
    layout->addWidget(m_durationLabel);
}

void VoiceRecordingProgressWidget::setVoiceMessageDuration(long long durationMillis)
{
    m_durationLabel->setText(formatDuration(durationMillis));
}

void VoiceRecordingProgressWidget::setErrorText(const QString &text)
{
    // Only the status text changes; the icon, the color and the last time shown stay as they are.
    m_statusLabel->setText(text);
}

QString VoiceRecordingProgressWidget::formatDuration(long long durationMillis)
{
    // Whole seconds, rounded down: 754321 ms gives 754 s and reads 12:34, and 3725000 ms reads
    // 62:05. A value of -1500 ms gives -1 and is raised to 0.
    const long long seconds = std::max(0LL, durationMillis / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace text_message_editor_view_impl
