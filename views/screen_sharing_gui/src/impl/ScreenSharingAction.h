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

class EnableScreenSharingAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    EnableScreenSharingAction(ScreenSharingControlImpl *control, QObject *parent);
    void adjust();
};

class SelectWindowToShareAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    SelectWindowToShareAction(ScreenSharingControlImpl *control, QObject *parent);

protected:
    void onTriggered() override;
};

// Checked while any viewer holds remote control; a click never toggles it: with one
// viewer it flips that viewer's grant, with more it opens the viewer menu.
class GiveRemoteControlAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    GiveRemoteControlAction(ScreenSharingControlImpl *control, QObject *parent);
    void adjust();
    void onClicked(bool *cancelTrigger);
};

class PictureQualityAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    PictureQualityAction(ScreenSharingControlImpl *control, QObject *parent);

protected:
    void onTriggered() override;
};

class EnableSoundSharingAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    EnableSoundSharingAction(ScreenSharingControlImpl *control, QObject *parent);
};

class MaximizeRestoreAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    MaximizeRestoreAction(ScreenSharingControlImpl *control, QObject *parent);
    void adjust();
};

class CloseAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    CloseAction(ScreenSharingControlImpl *control, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace screen_sharing_gui_impl
