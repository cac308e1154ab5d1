#pragma once

#include "impl/EventType.h"

#include <QWidget>

#include <functional>

class MButton;
class MCheckBox;
class MLabel;
class Profile;
class QLabel;
class QLineEdit;
class QSlider;

namespace notification_player_impl {

class SoundOptionsConfig;

// The sound of one event type on screen: volume, an optional file of the user's own with
// a check that it exists, and "Listen" to hear the choice before it is saved.
class SoundOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    // The open-file dialog: parent, caption, start folder, filter; the chosen path or empty.
    using OpenFileDialog =
        std::function<QString(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;

    SoundOptionsWidget(const EventType &eventType, QWidget *parent);

    // For tests: replaces the platform's dialog (an empty function restores it).
    static void setOpenFileDialog(const OpenFileDialog &dialog);

    void loadFrom(const Profile *profile);
    // Only this event type's sound options change.
    void saveTo(Profile *profile) const;
    SoundOptionsConfig currentSoundOptions() const;
    // With the options on screen, on the ringing device of the enclosing page's profile.
    void playPreviewSound();

    EventType eventType() const { return m_eventType; }
    MLabel *valueLabel() const { return m_valueLabel; }
    MButton *listenButton() const { return m_listenButton; }
    QSlider *volumeSlider() const { return m_volumeSlider; }
    MCheckBox *customSoundCheckBox() const { return m_customSoundCheckBox; }
    MButton *browseButton() const { return m_browseButton; }
    QLineEdit *pathField() const { return m_pathField; }
    QLabel *errorLabel() const { return m_errorLabel; }

signals:
    void changed();

public slots:
    void onBrowseButtonClicked();
    void onChanged();
    void adjustControls();

private:
    void layoutControls();
    void connectControls();
    const Profile *pageProfile() const;

    EventType m_eventType;
    MLabel *m_titleLabel;
    MLabel *m_valueLabel;
    MButton *m_listenButton;
    QSlider *m_volumeSlider;
    MCheckBox *m_customSoundCheckBox;
    MButton *m_browseButton;
    QLineEdit *m_pathField;
    QLabel *m_errorLabel;
};

} // namespace notification_player_impl
