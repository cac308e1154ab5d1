/*
 * Pairs one label per configuration field with a slot or constructor step that fills it from the
 * wizard model, and exposes the labels through getters. The widget only reads the model.
 */
#pragma once

#include "ScreenSharingPictureQuality.h"

#include <QWidget>

class GreenTimer;
class MLabel;

namespace screen_sharing_wizard_impl {

class WizardModel;

// The table of the chosen configuration on the "Verify" step.
class CurrentConfigurationDisplayWidget : public QWidget
{
    Q_OBJECT

public:
    CurrentConfigurationDisplayWidget(WizardModel *model, QWidget *parent);

    MLabel *roomLabel() const { return m_roomLabel; }
    MLabel *sourceLabel() const { return m_sourceLabel; }
    // Null on Wayland, so callers must check.
    MLabel *resolutionLabel() const { return m_resolutionLabel; }
    MLabel *qualityLabel() const { return m_qualityLabel; }
    MLabel *soundCaptureLabel() const { return m_soundCaptureLabel; }
    MLabel *usersWithControlLabel() const { return m_usersWithControlLabel; }
    // Null on Wayland, like the resolution label.
    GreenTimer *refreshTimer() const { return m_refreshTimer; }

public slots:
    void onSelectedCaptureTargetChanged();
    void onSharingQualityChanged(ScreenSharingPictureQuality quality);
    void onSoundCaptureEnabledChanged(bool isEnabled);
    void onUserIdsWithRemoteControlChanged();
    void refreshTargetInfo();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    MLabel *createFieldNameLabel(const QString &text);
    MLabel *createFieldValueLabel(const QString &text);

    // Dereferenced by the constructor and the slots without a check, so it must be non-null and
    // stay alive as long as they can run.
    WizardModel *m_model;
    MLabel *m_roomLabel;
    MLabel *m_sourceLabel;
    MLabel *m_resolutionLabel = nullptr;
    MLabel *m_qualityLabel;
    MLabel *m_soundCaptureLabel;
    MLabel *m_usersWithControlLabel;
    GreenTimer *m_refreshTimer = nullptr;
};

} // namespace screen_sharing_wizard_impl
