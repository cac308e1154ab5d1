#pragma once

#include "call/CallState.h"

#include <QList>
#include <QString>

#include <functional>

class CallPeers;
class MediaDeviceInfo;
class ViewContext;

namespace call_view_kit_impl {

class Util
{
public:
    using SoundPlayer = std::function<void(const QString &fileName, const MediaDeviceInfo &device, double volume)>;

    // The call peers of the room in the profile's model, its runtime state created when
    // absent.
    static CallPeers *callPeersOf(qint64 roomId, ViewContext *viewContext);
    // Whether any room of the profile with runtime state has a peer in one of the states.
    static bool hasCallPeersWithCallStates(const QList<CallState> &callStates, ViewContext *viewContext);
    // The speaker of ringing and notification sounds, as the profile's settings say now.
    static MediaDeviceInfo ringingDevice(ViewContext *viewContext);
    // Plays a sound once, on a thread of its own (SoundEffectPlayer unless replaced).
    static void playSound(const QString &fileName, const MediaDeviceInfo &device, double volume);
    // Replaces how sounds are played; an empty function restores SoundEffectPlayer.
    static void setSoundPlayer(const SoundPlayer &player);
};

} // namespace call_view_kit_impl
