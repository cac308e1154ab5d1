/*
 * Declares a page with a select button and a preview group, which opens a picker and stores the
 * picked target in the model.
 */
#pragma once

#include <QWidget>

class MButton;
class ScreenCaptureTarget;

namespace screen_sharing_wizard_impl {

class GroupBoxWidget;
class WizardModel;

// The "Target" step where the system's own picker chooses.
class WhatToShareSystemPickerWizardPage : public QWidget
{
    Q_OBJECT

public:
    WhatToShareSystemPickerWizardPage(WizardModel *model, int stepIndex, QWidget *parent);

    MButton *selectButton() const { return m_selectButton; }
    GroupBoxWidget *previewGroup() const { return m_previewGroup; }

public slots:
    void onSelectButtonClicked();
    void onCaptureTargetSelected(const ScreenCaptureTarget &target);

private:
    WizardModel *m_model;
    // The step whose readiness this page switches on and off.
    int m_stepIndex;
    // Visible only while the last picked target is valid.
    GroupBoxWidget *m_previewGroup;
    MButton *m_selectButton;
};

} // namespace screen_sharing_wizard_impl
