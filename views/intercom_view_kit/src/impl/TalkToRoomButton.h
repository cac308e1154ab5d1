#pragma once

#include "impl/SignalLevelOverlay.h"
#include "widgets/button/MButton.h"

#include <QPointer>

class ViewContext;

namespace intercom_view_kit_impl {

// A round button bound to the room's intercom action, with a level bar while it is on.
class TalkToRoomButton : public MButton
{
    Q_OBJECT

public:
    TalkToRoomButton(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    SignalLevelOverlay *signalLevelOverlay() const { return m_signalLevelOverlay; }

private:
    void ajustSignalLevelOverlay();

    ViewContext *m_viewContext;
    QPointer<SignalLevelOverlay> m_signalLevelOverlay;
};

} // namespace intercom_view_kit_impl
