#pragma once

// My four intercom switches for one room.
struct MasterIntercomState
{
    bool listen = false;
    bool talk = false;
    bool watchVideo = false;
    bool streamVideo = false;

    friend bool operator==(const MasterIntercomState &a, const MasterIntercomState &b)
    {
        return a.listen == b.listen && a.talk == b.talk && a.watchVideo == b.watchVideo
            && a.streamVideo == b.streamVideo;
    }
    friend bool operator!=(const MasterIntercomState &a, const MasterIntercomState &b) { return !(a == b); }
};
