#include "impl/ScreenSharingAction.h"

#include "impl/Msg.h"
#include "impl/PictureQualityContextMenu.h"
#include "impl/RemoteControlContextMenu.h"
#include "impl/ScreenSharingControlImpl.h"

#include "ScreenCaptureTargetPickerDialog.h"
#include "ScreenSharingControlNeeds.h"

#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"

namespace screen_sharing_gui_impl {

ScreenSharingAction::ScreenSharingAction(const SvgIcon &icon, const QString &text,
                                         ScreenSharingControlImpl *control, QObject *parent)
    : MAction(icon, text, parent)
    , m_control(control)
{
    connect(this, &QAction::triggered, this, &ScreenSharingAction::onTriggered);
}

ScreenSharingAction::ScreenSharingAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(SvgIcon(), QString(), control, parent)
{
}

void ScreenSharingAction::onTriggered()
{
}

EnableScreenSharingAction::EnableScreenSharingAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setSvgIcon(Glyphs::screenShare());
    setCheckable(true);
    connect(this, &QAction::toggled, this, &EnableScreenSharingAction::adjust);
    adjust();
}

void EnableScreenSharingAction::adjust()
{
    setText(isChecked() ? Msg::stop_screen_sharing() : Msg::start_screen_sharing());
}

SelectWindowToShareAction::SelectWindowToShareAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setText(Msg::select_window());
}

void SelectWindowToShareAction::onTriggered()
{
    ScreenSharingControlImpl *control = m_control;
    ScreenCaptureTargetPickerDialog *dialog = ScreenCaptureTargetPickerDialog::create(control);
    if (!dialog)
        return;
    // Closed without a choice, the dialog brings the window back once it is gone.
    auto shown = std::make_shared<QMetaObject::Connection>();
    *shown = connect(dialog, &QObject::destroyed, control, [control] { control->show(); }, Qt::QueuedConnection);
    connect(dialog, &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked, control,
            [control, shown](const ScreenCaptureTarget &target) {
                disconnect(*shown);
                control->show();
                emit control->captureTargetSelected(target);
            });
    control->hide();
    dialog->popup();
}

GiveRemoteControlAction::GiveRemoteControlAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setCheckable(true);
    setSvgIcon(Glyphs::remoteAccess());
    setText(Msg::give_remote_control());
    connect(control->needs(), &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged, this,
            &GiveRemoteControlAction::adjust);
    connect(this, &MAction::clicked, this, &GiveRemoteControlAction::onClicked);
    adjust();
}

void GiveRemoteControlAction::adjust()
{
    setChecked(m_control->isRemoteControlEnabled());
}

void GiveRemoteControlAction::onClicked(bool *cancelTrigger)
{
    *cancelTrigger = true;
    const QList<ScreenViewerUser> viewers = m_control->needs()->screenViewerUsers();
    if (viewers.isEmpty())
        return;
    if (viewers.size() == 1) {
        const qint64 userId = viewers.first().userId;
        const bool granted = m_control->needs()->screenViewerWithRemoteControlUserIds().contains(userId);
        m_control->setRemoteControlEnabledForViewer(userId, !granted);
        return;
    }
    (new RemoteControlContextMenu(m_control))->popup();
}

PictureQualityAction::PictureQualityAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(Glyphs::diamond(), Msg::picture_quality(), control, parent)
{
}

void PictureQualityAction::onTriggered()
{
    (new PictureQualityContextMenu(m_control))->popup();
}

EnableSoundSharingAction::EnableSoundSharingAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    setSvgIcon(Glyphs::soundWave());
    setCheckable(true);
    setText(Msg::share_audio());
    connect(this, &QAction::toggled, control, &ScreenSharingControl::soundSharingEnabledChanged);
}

MaximizeRestoreAction::MaximizeRestoreAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(control, parent)
{
    connect(this, &QAction::toggled, this, &MaximizeRestoreAction::adjust);
    setCheckable(true);
    adjust();
}

void MaximizeRestoreAction::adjust()
{
    if (isChecked()) {
        setSvgIcon(Glyphs::windowRestore());
        setText(Msg::restore());
    } else {
        setSvgIcon(Glyphs::windowMaximize());
        setText(Msg::maximize());
    }
}

CloseAction::CloseAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(Glyphs::windowClose(), TrCommon::close(), control, parent)
{
}

void CloseAction::onTriggered()
{
    m_control->setScreenSharingEnabled(false);
    m_control->close();
}

} // namespace screen_sharing_gui_impl
