#pragma once

#include "NativeCallServiceNeeds.h"

class Engine;

namespace central_tab_widget_impl {

class CentralTabWidgetImpl;

// Answers the desktop call service from the open profiles, found by their server id.
class NativeCallServiceNeedsImpl : public NativeCallServiceNeeds
{
    Q_OBJECT

public:
    explicit NativeCallServiceNeedsImpl(CentralTabWidgetImpl *tabWidget);

    QString userDisplayName(const QByteArray &serverId, qint64 userId) const override;
    QImage userPicture(const QByteArray &serverId, qint64 userId) const override;

private:
    Engine *findEngineByServerId(const QByteArray &serverId) const;

    CentralTabWidgetImpl *m_tabWidget;
};

} // namespace central_tab_widget_impl
