/*
 * Runs a voice message from recording to the user's decision. The bar starts recording as soon as
 * it is built; when a file arrives, the recorder and progress row are replaced by the preview.
 * Accepting, rejecting or an empty result ends with the bar deleting itself. While
 * m_unsentFilePath is set, the bar is responsible for that file.
 */
#include "impl/VoiceRecordingBar.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/VoiceRecordingPreviewWidget.h"
#include "impl/VoiceRecordingProgressWidget.h"
#include "impl/voice_message_recorder/VoiceMessageRecorder.h"

#include <QFile>
#include <QVBoxLayout>

namespace text_message_editor_view_impl {

VoiceRecordingBar::VoiceRecordingBar(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_recorder(new VoiceMessageRecorder(viewContext, this))
    , m_progressWidget(new VoiceRecordingProgressWidget(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(6), dpi.dipToLogicalY(4), dpi.dipToLogicalX(6),
                               dpi.dipToLogicalY(4));
    layout->setSpacing(0);
    layout->addWidget(m_progressWidget);
    connect(m_recorder, &VoiceMessageRecorder::voiceMessageRecordingFinished, this,
            &VoiceRecordingBar::onVoiceMessageRecordingFinished);
    connect(m_recorder, &VoiceMessageRecorder::voiceMessageRecordingDurationUpdated, m_progressWidget,
            &VoiceRecordingProgressWidget::setVoiceMessageDuration);
    connect(m_recorder, &VoiceMessageRecorder::errorOccured, this,
            &VoiceRecordingBar::onVoiceMessageRecordingErrorOccured);
    // Started last, so that the connections above are in place for an early error.
    m_recorder->start();
}

VoiceRecordingBar::~VoiceRecordingBar()
{
    // The preview's player may hold the file open, so it goes before the file is removed.
    delete m_previewWidget;
    if (!m_unsentFilePath.isEmpty())
        QFile::remove(m_unsentFilePath);
}

QSize VoiceRecordingBar::sizeHint() const
{
    // The vertical policy is Fixed, so this height holds for progress and preview alike.
    return QSize(QWidget::sizeHint().width(), DpiInfo(this).dipToLogicalY(40));
}

void VoiceRecordingBar::stop()
{
    if (!m_recorder)
        return;
    // The duration is the last one reported. At 100 ms the recording is dropped through the empty
    // path; at 200 ms the worker is asked to finish its file.
    if (m_recorder->durationMillis() >= MinDurationMillis)
        m_recorder->stop();
    else
        onVoiceMessageRecordingFinished(QString());
}

void VoiceRecordingBar::onVoiceMessageRecordingFinished(const QString &filePath)
{
    delete m_recorder;
    m_recorder = nullptr;
    delete m_progressWidget;
    m_progressWidget = nullptr;
    if (filePath.isEmpty()) {
        // Deletion is deferred because the caller or the emitting object is still on the call
        // stack.
        deleteLater();
        return;
    }
    m_unsentFilePath = filePath;
    m_previewWidget = new VoiceRecordingPreviewWidget(filePath, this);
    layout()->addWidget(m_previewWidget);
    connect(m_previewWidget, &VoiceRecordingPreviewWidget::accepted, this, [this, filePath] {
        // Cleared before the signal, so the destructor leaves the file to whoever receives
        // accepted().
        m_unsentFilePath.clear();
        emit accepted(filePath);
        deleteLater();
    });
    connect(m_previewWidget, &VoiceRecordingPreviewWidget::rejected, this, [this] {
        // The preview has already deleted its player at this point.
        QFile::remove(m_unsentFilePath);
        m_unsentFilePath.clear();
        deleteLater();
    });
}

void VoiceRecordingBar::onVoiceMessageRecordingErrorOccured()
{
    delete m_recorder;
    m_recorder = nullptr;
    // With no progress row to carry the error text the bar closes; otherwise it stays up, and
    // stop() does nothing because the recorder is gone.
    if (!m_progressWidget) {
        deleteLater();
        return;
    }
    m_progressWidget->setErrorText(Msg::failed_to_start_recording());
}

} // namespace text_message_editor_view_impl
