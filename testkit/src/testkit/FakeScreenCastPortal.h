#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace testkit {

class FakeScreenCastPortalObject;
class FakeScreenCastSessionObject;

// The desktop portal's ScreenCast interface (org.freedesktop.portal.Desktop) on a bus of
// the test's own, with its own connection and thread, so that blocking introspection and
// property reads of the client are answered. Each method is answered as the test scripts
// it; the Response of a request goes to the request path the portal documents (or one of
// its own choosing), before or after the method reply. Every call is recorded.
class FakeScreenCastPortal
{
public:
    enum class Method { CreateSession, SelectSources, Start, OpenPipeWireRemote };
    enum class Answer {
        Success,   // Response 0 (OpenPipeWireRemote: the descriptor)
        Cancel,    // Response 1
        End,       // Response 2
        CallError, // a D-Bus error reply, no Response
    };
    struct Call
    {
        Method method;
        QString sessionHandle; // empty for CreateSession
        QVariantMap options;
        QString requestPath;   // the request object the reply named (empty for OpenPipeWireRemote)
    };
    struct Stream
    {
        quint32 nodeId = 0;
        QVariantMap properties;
    };

    // withScreenCast false: the portal exists but offers no ScreenCast interface.
    explicit FakeScreenCastPortal(const QString &busAddress, bool withScreenCast = true);
    ~FakeScreenCastPortal();
    FakeScreenCastPortal(const FakeScreenCastPortal &) = delete;
    FakeScreenCastPortal &operator=(const FakeScreenCastPortal &) = delete;

    bool isRegistered() const { return m_isRegistered; }

    void setAvailableSourceTypes(uint types);
    void setAvailableCursorModes(uint modes);
    void setAnswer(Method method, Answer answer);
    // The Response is sent before the method reply (the default) or after it.
    void setResponseBeforeReply(bool before);
    // The reply names a request object of the portal's own instead of the documented path.
    void setOwnRequestPaths(bool own);
    // The streams of Start's results; streamsValue replaces the whole "streams" value.
    void setStreams(const QList<Stream> &streams);
    void setStreamsValue(const QVariant &value);
    // Opens the descriptor OpenPipeWireRemote hands out (the portal closes its own copy).
    void setRemoteOpener(std::function<int()> opener);

    QList<Call> calls() const;
    QList<Call> calls(Method method) const;
    // The sessions created so far and how often each was closed by the client.
    QStringList sessions() const;
    int closeCount(const QString &sessionHandle) const;
    // The portal ends a session as when the user stops sharing.
    bool emitSessionClosed(const QString &sessionHandle);

    // A stream property of two int32 as the portal sends positions and sizes.
    static QVariant intPair(int first, int second);

private:
    friend class FakeScreenCastPortalObject;
    friend class FakeScreenCastSessionObject;

    QString m_connectionName;
    QThread m_thread;
    FakeScreenCastPortalObject *m_object = nullptr;
    bool m_isRegistered = false;

    mutable QMutex m_mutex;
    uint m_sourceTypes = 3;
    uint m_cursorModes = 7;
    Answer m_answers[4] = {Answer::Success, Answer::Success, Answer::Success, Answer::Success};
    bool m_isResponseBeforeReply = true;
    bool m_isOwnRequestPaths = false;
    QList<Stream> m_streams;
    QVariant m_streamsValue;
    std::function<int()> m_remoteOpener;
    QList<Call> m_calls;
    QStringList m_sessions;
    QHash<QString, int> m_closeCounts;
    int m_nextId = 1;
};

} // namespace testkit
