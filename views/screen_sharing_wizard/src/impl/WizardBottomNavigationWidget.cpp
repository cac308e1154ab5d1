/*
 * Lays out the wizard's buttons and turns their clicks into one actionTriggered() signal. A click
 * passes through the signal mapper as the button's Action number and reaches emitAction() through
 * the event queue. In the other direction, the model's step signals lead to adjustControls(),
 * which works out visibility and enabling afresh from the model. The widget never changes the step
 * itself; that is left to whoever receives the action.
 */
#include "impl/WizardBottomNavigationWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/WizardModel.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"

#include <QBoxLayout>
#include <QSignalMapper>

namespace screen_sharing_wizard_impl {

WizardBottomNavigationWidget::WizardBottomNavigationWidget(WizardModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_cancelButton(new MButton(TrCommon::cancel(), this))
    , m_backButton(new MButton(QStringLiteral("< ") + TrCommon::back(), this))
    , m_nextButton(new MButton(TrCommon::next() + QStringLiteral(" >"), this))
    , m_goToVerifyButton(new MButton(Msg::go_to_verify(), this))
    , m_startButton(new MButton(Msg::start_sharing(), this))
{
    m_goToVerifyButton->setToolTip(Msg::go_to_verify_tip());
    m_cancelButton->clearFocus();
    auto *mapper = new QSignalMapper(this);
    // Indexed by Action, so the order here must equal the enum values; a new action needs an entry
    // in both, and the loop's upper bound must still name the last one.
    MButton *const buttons[] = {m_cancelButton, m_backButton, m_nextButton, m_goToVerifyButton, m_startButton};
    for (int action = Cancel; action <= StartSharing; ++action) {
        MButton *button = buttons[action];
        button->setFocusPolicy(Qt::TabFocus);
        mapper->setMapping(button, action);
        connect(button, &MButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    }
    m_startButton->setDefault(true);
    QSizePolicy backPolicy = m_backButton->sizePolicy();
    // Back keeps its space in the row while hidden, as it is on the first step.
    backPolicy.setRetainSizeWhenHidden(true);
    m_backButton->setSizePolicy(backPolicy);
    // The action runs after the click has been handled.
    connect(mapper, &QSignalMapper::mappedInt, this, &WizardBottomNavigationWidget::emitAction, Qt::QueuedConnection);

    connect(m_model, &WizardModel::stepAdded, this, &WizardBottomNavigationWidget::adjustControls);
    connect(m_model, &WizardModel::currentStepIndexChanged, this, &WizardBottomNavigationWidget::adjustControls);
    connect(m_model, &WizardModel::stepReadyToMoveToNextStepsChanged, this,
            &WizardBottomNavigationWidget::onStepReadyToMoveToNextStepsChanged);

    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(dpi.dipToLogicalX(8));
    row->addWidget(m_cancelButton);
    row->addStretch();
    row->addWidget(m_backButton);
    row->addWidget(m_goToVerifyButton);
    row->addWidget(m_nextButton);
    row->addWidget(m_startButton);
    // Steps may have been added before this widget existed, so the first state is read from the
    // model instead of waiting for a signal.
    adjustControls();
}

MButton *WizardBottomNavigationWidget::button(Action action) const
{
    switch (action) {
    case Cancel:
        return m_cancelButton;
    case Back:
        return m_backButton;
    case Next:
        return m_nextButton;
    case GoToVerify:
        return m_goToVerifyButton;
    case StartSharing:
        return m_startButton;
    }
    // Reached only by a value outside the enum; callers then get null.
    return nullptr;
}

void WizardBottomNavigationWidget::adjustControls()
{
    const int current = m_model->currentStepIndex();
    const int count = m_model->stepsCount();
    // The count is tested first because asking an empty model about step 0 would log an invalid
    // index.
    const bool ready = count > 0 && m_model->isStepReadyToMoveToNextSteps(current);
    // With three steps, index 0 gives 1 == 3, so Next and Go to Verify show; index 2 gives 3 == 3,
    // so Start sharing takes their place. With no steps, all buttons except Cancel are hidden.
    const bool last = current + 1 == count;
    m_backButton->setVisible(current > 0 && count > 0);
    m_goToVerifyButton->setVisible(count > 0 && !last);
    m_goToVerifyButton->setEnabled(ready);
    m_nextButton->setVisible(count > 0 && !last);
    m_nextButton->setEnabled(ready);
    m_startButton->setVisible(count > 0 && last);
    m_startButton->setEnabled(ready);
}

void WizardBottomNavigationWidget::emitAction(int action)
{
    // The cast back is valid for clicks because the mapper holds only the numbers given in the
    // constructor loop.
    emit actionTriggered(Action(action));
}

void WizardBottomNavigationWidget::onStepReadyToMoveToNextStepsChanged(int, bool)
{
    // The arguments are not needed: the readiness of the current step is read again, so a change
    // to another step alters nothing on screen.
    adjustControls();
}

} // namespace screen_sharing_wizard_impl
