/*
 * Holds the wizard's state and announces changes to it by signals. Steps are appended with
 * addStep() and then addressed by index; moving to another step is allowed only while the current
 * one is marked ready. Most setters return early when the value is unchanged, which keeps
 * connected widgets from reacting for nothing. The model also creates the screen sharing control
 * and deletes it at the end.
 */
#include "impl/WizardModel.h"

#include "ScreenSharingControl.h"
#include "ViewContext.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWizardModel, "ombrix.screen_sharing_wizard")

namespace screen_sharing_wizard_impl {

WizardModel::WizardModel(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_screenSharingControl(ScreenSharingControl::createImpl(nullptr, nullptr))
{
    m_screenSharingControl->hide();
    m_screenSharingControl->setDragAndResizeModeOnly(true);
}

WizardModel::~WizardModel()
{
    delete m_screenSharingControl;
}

bool WizardModel::checkStepIndex(int stepIndex) const
{
    if (stepIndex >= 0 && stepIndex < m_steps.size())
        return true;
    qCCritical(lcWizardModel) << "Invalid wizard step index:" << stepIndex;
    return false;
}

QString WizardModel::stepName(int stepIndex) const
{
    // Unlike checkStepIndex(), a bad index gives an empty name here without a log entry.
    return stepIndex >= 0 && stepIndex < m_steps.size() ? m_steps.at(stepIndex).name : QString();
}

void WizardModel::addStep(const QString &name)
{
    m_steps.append(StepData{name, false});
    const int index = int(m_steps.size()) - 1;
    // Sent before the current index is announced, so listeners can create their widget for the
    // first step before they are told that it is current.
    emit stepAdded(index, name);
    if (index == 0) {
        m_currentStepIndex = 0;
        emit currentStepIndexChanged(0);
    }
}

bool WizardModel::isStepReadyToMoveToNextSteps(int stepIndex) const
{
    return checkStepIndex(stepIndex) && m_steps.at(stepIndex).isReadyToMoveToNextSteps;
}

void WizardModel::setStepReadyToMoveToNextSteps(int stepIndex, bool isReady)
{
    // A bad index is logged and dropped, and an unchanged flag sends no signal.
    if (!checkStepIndex(stepIndex) || m_steps.at(stepIndex).isReadyToMoveToNextSteps == isReady)
        return;
    m_steps[stepIndex].isReadyToMoveToNextSteps = isReady;
    emit stepReadyToMoveToNextStepsChanged(stepIndex, isReady);
}

void WizardModel::setCurrentStepIndex(int stepIndex)
{
    // Passing this check also proves that the list is not empty, so reading the current step below
    // stays in range.
    if (!checkStepIndex(stepIndex) || stepIndex == m_currentStepIndex)
        return;
    // An incomplete step is left in no direction.
    if (!m_steps.at(m_currentStepIndex).isReadyToMoveToNextSteps)
        return;
    // Only the step being left was checked, so a jump from 0 to 2 goes through even if step 1 is
    // not ready.
    m_currentStepIndex = stepIndex;
    emit currentStepIndexChanged(stepIndex);
}

void WizardModel::setSelectedCaptureTarget(const ScreenCaptureTarget &target)
{
    m_selectedCaptureTarget = target;
    // Sent on every call, even for an equal target; there is no comparison here as in the setters
    // below.
    emit selectedCaptureTargetChanged();
}

void WizardModel::setSharingQuality(ScreenSharingPictureQuality quality)
{
    if (quality == m_sharingQuality)
        return;
    m_sharingQuality = quality;
    emit sharingQualityChanged(quality);
}

void WizardModel::setSoundCaptureEnabled(bool isEnabled)
{
    if (isEnabled == m_isSoundCaptureEnabled)
        return;
    m_isSoundCaptureEnabled = isEnabled;
    emit soundCaptureEnabledChanged(isEnabled);
}

void WizardModel::setUserIdsWithRemoteControl(const FlatSet<qint64> &userIds)
{
    if (userIds == m_userIdsWithRemoteControl)
        return;
    m_userIdsWithRemoteControl = userIds;
    emit userIdsWithRemoteControlChanged();
}

void WizardModel::setUserRemoteControlEnabled(qint64 userId, bool isEnabled)
{
    // Works on a copy so that the setter can compare old and new sets; adding a user who is
    // already in, or removing one who is not, then sends no signal.
    FlatSet<qint64> userIds = m_userIdsWithRemoteControl;
    if (isEnabled)
        userIds.insert(userId);
    else
        userIds.remove(userId);
    setUserIdsWithRemoteControl(userIds);
}

} // namespace screen_sharing_wizard_impl
