/*
 * Maps a requested state to start() or pause(); the overrides update m_state themselves.
 */
#include "impl/MediaInterface.h"

namespace media_player_impl {

MediaInterface::MediaInterface(QObject *parent)
    : QObject(parent)
{
}

void MediaInterface::setState(State state)
{
    if (state == Playing)
        start();
    else
        pause();
}

} // namespace media_player_impl
