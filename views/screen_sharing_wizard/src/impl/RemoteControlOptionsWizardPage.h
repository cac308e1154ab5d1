/*
 * Declares a wizard page that keeps the shared model and its own step index, exposes its user
 * selection and information widgets, and has slots for refreshing and for edits of the selection.
 */
#pragma once

#include <QWidget>

class UserSelectionWidget;

namespace screen_sharing_wizard_impl {

class InformationWidget;
class WizardModel;

// The "Remote Control" step: which room members may steer this computer.
class RemoteControlOptionsWizardPage : public QWidget
{
    Q_OBJECT

public:
    RemoteControlOptionsWizardPage(WizardModel *model, int stepIndex, QWidget *parent);

    UserSelectionWidget *userSelectionWidget() const { return m_userSelectionWidget; }
    InformationWidget *informationWidget() const { return m_informationWidget; }

public slots:
    void refresh();
    void onUserSelectionWidgetEdited();

private:
    // Zero-based: the wizard's page factory receives stepsCount() - 1 just after the step is
    // added.
    int m_stepIndex;
    WizardModel *m_model;
    UserSelectionWidget *m_userSelectionWidget;
    InformationWidget *m_informationWidget;
};

} // namespace screen_sharing_wizard_impl
