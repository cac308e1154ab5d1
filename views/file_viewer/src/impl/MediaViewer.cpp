/*
 * Shows one media file in a player that fills the whole widget, and tells video from audio by the
 * file's extension. The path goes to the player through a needs object, and the viewer keeps its
 * own copy for the later type question.
 */
#include "impl/MediaViewer.h"

#include "MediaInfo.h"
#include "MediaPlayer.h"
#include "impl/MediaPlayerNeedsImpl.h"

#include <QVBoxLayout>

namespace file_viewer_impl {

MediaViewer::MediaViewer(const QString &filePathName, QWidget *parent)
    : FileViewer(parent)
    , m_filePathName(filePathName)
    // The player takes the needs over.
    , m_player(MediaPlayer::createInstance(new MediaPlayerNeedsImpl(filePathName), this))
{
    m_player->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_player);
    layout->setAlignment(Qt::AlignCenter);
}

bool MediaViewer::canViewFile(const QString &filePathName)
{
    return media_player::MediaInfo::hasVideoExtension(filePathName)
        || media_player::MediaInfo::hasAudioExtension(filePathName);
}

FileViewerMediaType MediaViewer::mediaType() const
{
    // The audio extensions are not consulted here, so a path that canViewFile refuses would also
    // come out as Audio.
    return media_player::MediaInfo::hasVideoExtension(m_filePathName) ? FileViewerMediaType::Video
                                                                      : FileViewerMediaType::Audio;
}

void MediaViewer::showEvent(QShowEvent *)
{
}

void MediaViewer::hideEvent(QHideEvent *)
{
}

} // namespace file_viewer_impl
