#pragma once

#include "MediaPlayerNeeds.h"

namespace text_message_editor_view_impl {

// The recorded file for the preview's player, which does not start by itself.
class VoiceMessagePreviewMediaPlayerNeeds : public MediaPlayerNeeds
{
    Q_OBJECT

public:
    explicit VoiceMessagePreviewMediaPlayerNeeds(const QString &filePath);

    QString url() const override;
    QWidget *createMediaPlayerControls(MediaPlayer *player) override;
    bool autoplay() override;

private:
    QString m_filePath;
};

} // namespace text_message_editor_view_impl
