#pragma once

#include "widgets/check/MGroupBox.h"

class MCheckBox;
class MLabel;
class MSpinBox;
class MyPresenceStatusConfig;
class Profile;
class QSlider;

namespace options_dialog_impl {

// "Live Presence": whether periodic camera shots serve as the user's picture, how often
// and how large. Reads from and writes into the presence section it is given.
class LivePresenceSettingsWidget : public MGroupBox
{
    Q_OBJECT

public:
    LivePresenceSettingsWidget(Profile *profile, QWidget *parent);

    // Emits nothing.
    void loadFrom(const MyPresenceStatusConfig &config);
    void saveTo(MyPresenceStatusConfig *config) const;

    MCheckBox *cameraShotsBox() const { return m_cameraShotsBox; }
    MLabel *intervalCaption() const { return m_intervalCaption; }
    MSpinBox *intervalSpinBox() const { return m_intervalSpinBox; }
    MLabel *intervalUnit() const { return m_intervalUnit; }
    MLabel *resolutionCaption() const { return m_resolutionCaption; }
    QSlider *resolutionSlider() const { return m_resolutionSlider; }
    MSpinBox *resolutionSpinBox() const { return m_resolutionSpinBox; }

signals:
    void changed();

public slots:
    void onUsePeriodicCameraShotsForMyUserPictureCheckBoxToggled(bool checked);
    void onCameraShotResolutionChanged(int resolution);

private:
    void layoutControls();
    void connectControls();

    Profile *m_profile;
    MCheckBox *m_cameraShotsBox;
    MLabel *m_intervalCaption;
    MSpinBox *m_intervalSpinBox;
    MLabel *m_intervalUnit;
    MLabel *m_resolutionCaption;
    QSlider *m_resolutionSlider;
    MSpinBox *m_resolutionSpinBox;
};

} // namespace options_dialog_impl
