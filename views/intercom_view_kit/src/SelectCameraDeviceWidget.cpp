/*
 * Keeps one camera picker in step with the camera section of a profile. Stored values come in
 * through load(), and the user's choice goes out through onChanged(), which saves if saving on
 * change is enabled and then emits editedByUser(). The m_loading flag marks the way in, so that
 * filling the picker is not taken for an edit.
 */
#include "SelectCameraDeviceWidget.h"

#include "impl/Msg.h"

#include "SelectCameraWidget.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/CameraConfig.h"

#include <QBoxLayout>

using intercom_view_kit_impl::Msg;

QString SelectCameraDeviceWidget::titleText()
{
    return Msg::camera();
}

SelectCameraDeviceWidget::SelectCameraDeviceWidget(Profile *profile, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_camera(SelectCameraWidget::createImpl(this))
{
    setWindowTitle(titleText());
    connect(profile, &Profile::profileUpdated, this, &SelectCameraDeviceWidget::onProfileUpdated);
    connect(m_camera, &SelectCameraWidget::currentCameraChanged, this, &SelectCameraDeviceWidget::onChanged);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_camera);
    load(false);
}

void SelectCameraDeviceWidget::load(bool fromDefaults)
{
    m_loading = true;
    loadFrom(fromDefaults ? CameraConfig::getDefault() : CameraConfig::getFrom(m_profile));
    m_loading = false;
}

void SelectCameraDeviceWidget::save()
{
    // Reads the stored section first, so that saving replaces the camera device and leaves any
    // other value as it was.
    CameraConfig config = CameraConfig::getFrom(m_profile);
    saveTo(&config);
    config.saveTo(m_profile);
}

void SelectCameraDeviceWidget::loadFrom(const CameraConfig &config)
{
    m_camera->setCurrentCamera(config.cameraDevice());
}

void SelectCameraDeviceWidget::saveTo(CameraConfig *config) const
{
    config->setCameraDevice(m_camera->currentCamera());
}

MediaDeviceInfo SelectCameraDeviceWidget::currentCamera() const
{
    return m_camera->currentCamera();
}

void SelectCameraDeviceWidget::onChanged()
{
    if (m_loading)
        return;
    // With saving on change off, the signal is the owner's cue that the picker may differ from the
    // profile until save() is called.
    if (m_saveOnChange)
        save();
    emit editedByUser();
}

void SelectCameraDeviceWidget::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Reloads just for a changed camera section, since a reload drops a choice that has not been
    // saved yet.
    if (CameraConfig::getFrom(event.oldConfigSections()) != CameraConfig::getFrom(event.newConfigSections()))
        load(false);
}
