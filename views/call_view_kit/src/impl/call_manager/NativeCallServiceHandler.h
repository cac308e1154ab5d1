#pragma once

#include <QByteArray>
#include <QObject>

class ViewContext;

namespace call_view_kit_impl {

// Carries out what the platform's call service reports for a call of this profile's
// server; calls of other servers are left alone.
class NativeCallServiceHandler : public QObject
{
    Q_OBJECT
public:
    NativeCallServiceHandler(ViewContext *viewContext, QObject *parent);

    void onCallAccepted(const QByteArray &serverId, qint64 roomId, qint64 userId);
    void onCallDeclined(const QByteArray &serverId, qint64 roomId, qint64 userId);
    void onCallEnded(const QByteArray &serverId, qint64 roomId, qint64 userId);
    void onMicrophoneMuted(const QByteArray &serverId, qint64 roomId, bool muted);

private:
    bool isMyServer(const QByteArray &serverId) const;

    ViewContext *m_viewContext;
};

} // namespace call_view_kit_impl
