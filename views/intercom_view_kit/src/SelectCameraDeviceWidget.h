/*
 * Declares a camera picker that by default leaves saving to its owner, and writes each choice to
 * the profile at once when saving on change is enabled.
 */
#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QWidget>

class CameraConfig;
class Profile;
class ProfileUpdatedEvent;
class SelectCameraWidget;

// The camera of a profile, kept in its camera section.
class SelectCameraDeviceWidget : public QWidget
{
    Q_OBJECT

public:
    SelectCameraDeviceWidget(Profile *profile, QWidget *parent);

    // The window title that the widget takes.
    static QString titleText();

    // With fromDefaults true the picker shows the default camera, but the profile keeps its stored
    // one until save().
    void load(bool fromDefaults);
    void save();
    void loadFrom(const CameraConfig &config);
    void saveTo(CameraConfig *config) const;
    MediaDeviceInfo currentCamera() const;

    bool isSaveOnChangeEnabled() const { return m_saveOnChange; }
    void setSaveOnChangeEnabled(bool enabled) { m_saveOnChange = enabled; }

    SelectCameraWidget *camera() const { return m_camera; }

signals:
    void editedByUser();

public slots:
    void onChanged();
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    Profile *m_profile;
    SelectCameraWidget *m_camera;
    bool m_saveOnChange = false;
    // True just while load() fills the picker; onChanged() then returns without saving or
    // signalling.
    bool m_loading = false;
};
