#pragma once

#include <QWidget>

class MButton;

namespace screen_sharing_wizard_impl {

class WizardModel;

// Cancel, Back, Go to Verify, Next and Start sharing, shown and enabled by the model's
// current step and its readiness.
class WizardBottomNavigationWidget : public QWidget
{
    Q_OBJECT

public:
    enum Action {
        Cancel = 0,
        Back = 1,
        Next = 2,
        GoToVerify = 3,
        StartSharing = 4,
    };
    Q_ENUM(Action)

    WizardBottomNavigationWidget(WizardModel *model, QWidget *parent);

    MButton *button(Action action) const;

public slots:
    void adjustControls();
    void emitAction(int action);
    void onStepReadyToMoveToNextStepsChanged(int stepIndex, bool isStepReadyToMoveToNextSteps);

signals:
    void actionTriggered(WizardBottomNavigationWidget::Action action);

private:
    WizardModel *m_model;
    MButton *m_cancelButton;
    MButton *m_backButton;
    MButton *m_nextButton;
    MButton *m_goToVerifyButton;
    MButton *m_startButton;
};

} // namespace screen_sharing_wizard_impl
