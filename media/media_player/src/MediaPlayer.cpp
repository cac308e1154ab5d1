/*
 * Ties the public interface to its implementation: createInstance() is the one place here that
 * names the concrete class, so hosts need not know it. The container lists are forwarded from
 * MediaInfo.
 */
#include "MediaPlayer.h"

#include "impl/MediaPlayerImpl.h"

MediaPlayer::MediaPlayer(QWidget *parent)
    : QWidget(parent)
{
}

MediaPlayer *MediaPlayer::createInstance(MediaPlayerNeeds *needs, QWidget *parent)
{
    return new media_player_impl::MediaPlayerImpl(needs, parent);
}

QStringList MediaPlayer::supportVideoContainers()
{
    return media_player::MediaInfo::videoExtensions();
}

QStringList MediaPlayer::supportAudioContainers()
{
    return media_player::MediaInfo::audioExtensions();
}

QStringList MediaPlayer::supportContainers()
{
    return supportVideoContainers() + supportAudioContainers();
}
