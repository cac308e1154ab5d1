#pragma once

#include <QWidget>

class AudioDevicesConfig;
class Profile;
class ProfileUpdatedEvent;
class SelectMicrophoneWidget;
class SelectNotificationSpeakerWidget;
class SelectVoiceSpeakerWidget;

// The voice speaker with its volume, the microphone with its gain and the notification
// speaker of a profile, kept in its audio devices section.
class SelectAudioDevicesWidget : public QWidget
{
    Q_OBJECT

public:
    SelectAudioDevicesWidget(Profile *profile, QWidget *parent);

    // The window title that the widget takes.
    static QString titleText();

    void load(bool fromDefaults);
    void save();
    void loadFrom(const AudioDevicesConfig &config);
    void saveTo(AudioDevicesConfig *config) const;

    bool isSaveOnChangeEnabled() const { return m_saveOnChange; }
    void setSaveOnChangeEnabled(bool enabled) { m_saveOnChange = enabled; }

    SelectVoiceSpeakerWidget *voiceSpeaker() const { return m_voiceSpeaker; }
    SelectMicrophoneWidget *microphone() const { return m_microphone; }
    SelectNotificationSpeakerWidget *notificationSpeaker() const { return m_notificationSpeaker; }

signals:
    void editedByUser();

public slots:
    void onChanged();
    void onProfileUpdated(const ProfileUpdatedEvent &event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    Profile *m_profile;
    SelectVoiceSpeakerWidget *m_voiceSpeaker;
    SelectMicrophoneWidget *m_microphone;
    SelectNotificationSpeakerWidget *m_notificationSpeaker;
    bool m_saveOnChange = false;
    bool m_loading = false;
};
