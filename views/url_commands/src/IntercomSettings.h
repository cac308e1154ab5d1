/*
 * Keeps four independent on/off flags as a plain value that can be compared and, through the
 * meta-type declaration, carried in a QVariant.
 */
#pragma once

#include <QMetaType>

// The intercom switches a login link gives the user.
class IntercomSettings
{
public:
    IntercomSettings() = default;
    IntercomSettings(bool listen, bool talk, bool watch, bool stream)
        : m_listen(listen)
        , m_talk(talk)
        , m_watch(watch)
        , m_stream(stream)
    {
    }

    bool listen() const { return m_listen; }
    bool talk() const { return m_talk; }
    bool watch() const { return m_watch; }
    bool stream() const { return m_stream; }
    // None of the four is set.
    bool isNull() const { return !m_listen && !m_talk && !m_watch && !m_stream; }

    // The defaulted comparison takes in a newly added flag by itself; isNull() lists the flags by
    // hand and must be extended.
    friend bool operator==(const IntercomSettings &, const IntercomSettings &) = default;

private:
    bool m_listen = false;
    bool m_talk = false;
    bool m_watch = false;
    bool m_stream = false;
};

Q_DECLARE_METATYPE(IntercomSettings)
