/*
 * Holds four independent on/off switches as a plain value, with equality so that a holder can tell
 * whether a new state differs from the old one. Nothing here announces a change; that is left to
 * the code that keeps the state.
 */
#pragma once

#include <QString>

// My four intercom switches for one room.
class MasterIntercomState
{
public:
    MasterIntercomState() = default;

    bool isListenEnabled() const { return m_isListenEnabled; }
    bool isTalkEnabled() const { return m_isTalkEnabled; }
    bool isWatchVideoEnabled() const { return m_isWatchVideoEnabled; }
    bool isVideoStreamEnabled() const { return m_isVideoStreamEnabled; }

    void setListenEnabled(bool enabled) { m_isListenEnabled = enabled; }
    void setTalkEnabled(bool enabled) { m_isTalkEnabled = enabled; }
    void setWatchVideoEnabled(bool enabled) { m_isWatchVideoEnabled = enabled; }
    void setVideoStreamEnabled(bool enabled) { m_isVideoStreamEnabled = enabled; }
    // Overwrites all four switches at once. The arguments are four bools in a row, so a swapped
    // pair still compiles; keep to the order listen, talk, watch, stream.
    void setListenTalkWatchStreamEnabled(bool listen, bool talk, bool watchVideo, bool streamVideo)
    {
        m_isListenEnabled = listen;
        m_isTalkEnabled = talk;
        m_isWatchVideoEnabled = watchVideo;
        m_isVideoStreamEnabled = streamVideo;
    }

    // Equal only if all four match; a switch added to the class must be added here too, or its
    // change goes unnoticed.
    friend bool operator==(const MasterIntercomState &a, const MasterIntercomState &b)
    {
        return a.m_isListenEnabled == b.m_isListenEnabled && a.m_isTalkEnabled == b.m_isTalkEnabled
            && a.m_isWatchVideoEnabled == b.m_isWatchVideoEnabled
            && a.m_isVideoStreamEnabled == b.m_isVideoStreamEnabled;
    }
    friend bool operator!=(const MasterIntercomState &a, const MasterIntercomState &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isListenEnabled = false;
    bool m_isTalkEnabled = false;
    bool m_isWatchVideoEnabled = false;
    bool m_isVideoStreamEnabled = false;
};
