#pragma once

#include "MediaPlayerNeeds.h"

namespace file_viewer_impl {

// What the viewer's player asks: the file, the stock controls bar, and to play at once.
class MediaPlayerNeedsImpl : public MediaPlayerNeeds
{
    Q_OBJECT

public:
    explicit MediaPlayerNeedsImpl(const QString &filePathName);

    QString url() const override;
    QWidget *createMediaPlayerControls(MediaPlayer *player) override;
    bool autoplay() override;

private:
    const QString m_filePathName;
};

} // namespace file_viewer_impl
