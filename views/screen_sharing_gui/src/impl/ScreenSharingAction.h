#pragma once

#include "widgets/button/MAction.h"

namespace screen_sharing_gui_impl {

class ScreenSharingControlImpl;

// An action of the control window; the checked state of three of them is the window's
// own state (sharing, maximized frame, sound).
class ScreenSharingAction : public MAction
{
    Q_OBJECT

public:
    ScreenSharingAction(const SvgIcon &icon, const QString &text, ScreenSharingControlImpl *control,
                        QObject *parent);
    ScreenSharingAction(ScreenSharingControlImpl *control, QObject *parent);

protected slots:
    virtual void onTriggered();

protected:
    ScreenSharingControlImpl *m_control;
};

} // namespace screen_sharing_gui_impl
