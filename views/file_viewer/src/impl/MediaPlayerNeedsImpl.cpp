/*
 * Answers the media player's questions about a single file: the path fixed at construction, a
 * newly built controls bar per request, and a constant yes to autoplay.
 */
#include "impl/MediaPlayerNeedsImpl.h"

#include "ControlsWidget.h"
#include "MediaPlayer.h"

namespace file_viewer_impl {

MediaPlayerNeedsImpl::MediaPlayerNeedsImpl(const QString &filePathName)
    : m_filePathName(filePathName)
{
}

QString MediaPlayerNeedsImpl::url() const
{
    return m_filePathName;
}

QWidget *MediaPlayerNeedsImpl::createMediaPlayerControls(MediaPlayer *player)
{
    return new media_player::ControlsWidget(player);
}

bool MediaPlayerNeedsImpl::autoplay()
{
    return true;
}

} // namespace file_viewer_impl
