/*
 * Looks up call peers and the ringing device through a given view context, and plays sounds
 * through one replaceable function that all callers share.
 */
#include "impl/call_manager/Util.h"

#include "Model.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "audio_devices/SoundEffectPlayer.h"
#include "call/CallPeers.h"
#include "config_sections/AudioDevicesConfig.h"

namespace call_view_kit_impl {

namespace {

Util::SoundPlayer &soundPlayer()
{
    // Created empty on first use and kept for the whole process, so a replacement stays until the
    // next setSoundPlayer().
    static Util::SoundPlayer player;
    return player;
}

} // namespace

CallPeers *Util::callPeersOf(qint64 roomId, ViewContext *viewContext)
{
    return viewContext->model()->roomPool()->getOrCreateCRoom(roomId)->callPeers();
}

bool Util::hasCallPeersWithCallStates(const QList<CallState> &callStates, ViewContext *viewContext)
{
    for (const CRoom *cRoom : viewContext->model()->roomPool()->cRooms()) {
        // One matching peer is enough, so the search stops at the first room that has one.
        if (!cRoom->callPeers()->callPeersByCallStates(callStates).isEmpty())
            return true;
    }
    return false;
}

MediaDeviceInfo Util::ringingDevice(ViewContext *viewContext)
{
    return AudioDevicesConfig::getFrom(viewContext->profile()).ringingDevice();
}

void Util::playSound(const QString &fileName, const MediaDeviceInfo &device, double volume)
{
    if (soundPlayer())
        soundPlayer()(fileName, device, volume);
    else
        SoundEffectPlayer::play(fileName, device, volume);
}

void Util::setSoundPlayer(const SoundPlayer &player)
{
    soundPlayer() = player;
}

} // namespace call_view_kit_impl
