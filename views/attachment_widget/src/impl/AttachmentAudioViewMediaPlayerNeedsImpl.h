#pragma once

#include "MediaPlayerNeeds.h"

class ViewContext;

namespace attachment_widget_impl {

// What a tile's player asks: the downloaded file, this tile's controls, and no autoplay.
class AttachmentAudioViewMediaPlayerNeedsImpl : public MediaPlayerNeeds
{
    Q_OBJECT

public:
    AttachmentAudioViewMediaPlayerNeedsImpl(const QString &filePathName, qint64 attachmentId,
                                            ViewContext *viewContext);

    QString url() const override;
    QWidget *createMediaPlayerControls(MediaPlayer *player) override;
    bool autoplay() override;

private:
    const QString m_filePathName;
    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
};

} // namespace attachment_widget_impl
