#pragma once

#include "widgets/pile/PileWidget.h"

class ScreenSharingControlNeeds;

namespace screen_sharing_gui_impl {

class ScreenSharingControlImpl;

// A small popup list of the control window, opened at the mouse pointer: a rounded box
// in the application's palette with hairlines between its items. Deletes itself when
// closed and closes when the control window goes.
class ContextMenuBase : public PileWidget
{
    Q_OBJECT

public:
    explicit ContextMenuBase(ScreenSharingControlImpl *control);

    ScreenSharingControlImpl *control() const { return m_control; }
    ScreenSharingControlNeeds *needs() const;
    void popup();
    QSize sizeHint() const override;

protected:
    ScreenSharingControlImpl *m_control;
};

} // namespace screen_sharing_gui_impl
