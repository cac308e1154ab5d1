/*
 * Gives a media player the recorded file as its source, the preview's own control row, and the
 * answer that playback waits for the user.
 */
#include "impl/VoiceMessagePreviewMediaPlayerNeeds.h"

#include "impl/VoiceMessagePreviewMediaPlayerControlsWidget.h"

#include <QDir>

namespace text_message_editor_view_impl {

VoiceMessagePreviewMediaPlayerNeeds::VoiceMessagePreviewMediaPlayerNeeds(const QString &filePath)
    : m_filePath(QDir::toNativeSeparators(filePath))
{
}

QString VoiceMessagePreviewMediaPlayerNeeds::url() const
{
    return m_filePath;
}

QWidget *VoiceMessagePreviewMediaPlayerNeeds::createMediaPlayerControls(MediaPlayer *player)
{
    // Made without a parent, so the receiver takes it over.
    return new VoiceMessagePreviewMediaPlayerControlsWidget(player);
}

bool VoiceMessagePreviewMediaPlayerNeeds::autoplay()
{
    return false;
}

} // namespace text_message_editor_view_impl
