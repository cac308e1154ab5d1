/*
 * Declares the action that toggles screen sharing for one room, with an access check between the
 * trigger and the start of sharing.
 */
#pragma once

#include "ShareScreenAction.h"
#include "impl/ScreenAccessChecker.h"

#include <QPointer>

class EngineEvent;
class ModelEvent;

namespace screen_sharer_impl {

class ShareScreenActionImpl : public ShareScreenAction
{
    Q_OBJECT

public:
    ShareScreenActionImpl(qint64 roomId, ViewContext *viewContext);

    void refresh() override;
    void onTriggered() override;

    qint64 roomId() const { return m_roomId; }
    bool isCheckUnderWay() const { return !m_accessChecker.isNull(); }

private:
    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);
    void onScreenAccessCheckResultReady(ScreenAccessChecker::CheckResult result);
    bool isMyUserInThisRoom() const;
    bool isScreenSharingEnabled() const;
    void setScreenSharingEnabled(bool enabled);

    qint64 m_roomId;
    // Set while a check runs, which isCheckUnderWay reports; it turns null by itself if the
    // checker is deleted elsewhere.
    QPointer<ScreenAccessChecker> m_accessChecker;
};

} // namespace screen_sharer_impl
