#pragma once

#include "FileViewer.h"

class MediaPlayer;

namespace file_viewer_impl {

// A film or a sound playing in the media player with its controls bar.
class MediaViewer : public FileViewer
{
    Q_OBJECT

public:
    MediaViewer(const QString &filePathName, QWidget *parent);

    // By the media player's container extensions.
    static bool canViewFile(const QString &filePathName);

    // Video for a video extension, otherwise Audio.
    FileViewerMediaType mediaType() const override;
    MediaPlayer *player() const { return m_player; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    const QString m_filePathName;
    MediaPlayer *m_player;
};

} // namespace file_viewer_impl
