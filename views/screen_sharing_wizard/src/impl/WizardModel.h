/*
 * Declares the shared state through which the wizard's widgets work together without knowing each
 * other. One widget writes through a setter, and the others hear the matching signal and read the
 * new value back. Step indexes start at 0 and follow the order of addStep() calls.
 */
#pragma once

#include "ScreenCaptureTarget.h"
#include "ScreenSharingPictureQuality.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ScreenSharingControl;
#include "ViewContext.h"

namespace screen_sharing_wizard_impl {

// What the wizard's steps decide, shared by all pages.
class WizardModel : public QObject
{
    Q_OBJECT

public:
    struct StepData
    {
        QString name;
        // A new step starts as not ready, so the wizard cannot move off it until something marks
        // it ready.
        bool isReadyToMoveToNextSteps = false;
    };

    WizardModel(qint64 roomId, ViewContext *viewContext, QObject *parent);
    ~WizardModel() override;

    qint64 roomId() const { return m_roomId; }
    // Null once the view context is gone.
    ViewContext *viewContext() const { return m_viewContext; }

    int stepsCount() const { return int(m_steps.size()); }
    QString stepName(int stepIndex) const;
    void addStep(const QString &name);
    // False for an index out of range, which is also logged.
    bool isStepReadyToMoveToNextSteps(int stepIndex) const;
    void setStepReadyToMoveToNextSteps(int stepIndex, bool isReady);
    int currentStepIndex() const { return m_currentStepIndex; }

    const ScreenCaptureTarget &selectedCaptureTarget() const { return m_selectedCaptureTarget; }
    ScreenSharingPictureQuality sharingQuality() const { return m_sharingQuality; }
    bool isSoundCaptureEnabled() const { return m_isSoundCaptureEnabled; }
    const FlatSet<qint64> &userIdsWithRemoteControl() const { return m_userIdsWithRemoteControl; }
    void setUserRemoteControlEnabled(qint64 userId, bool isEnabled);
    // The desktop-region frame, hidden and in drag-and-resize mode until a page shows it.
    ScreenSharingControl *screenSharingControl() const { return m_screenSharingControl; }

public slots:
    // The request is dropped without a signal when the index is invalid or already current, or
    // when the current step is not ready. Callers should follow currentStepIndexChanged() and not
    // assume that the move happened.
    void setCurrentStepIndex(int stepIndex);
    void setSelectedCaptureTarget(const ScreenCaptureTarget &target);
    void setSharingQuality(ScreenSharingPictureQuality quality);
    void setSoundCaptureEnabled(bool isEnabled);
    void setUserIdsWithRemoteControl(const FlatSet<qint64> &userIds);

signals:
    void stepAdded(int stepIndex, const QString &stepName);
    void currentStepIndexChanged(int currentStepIndex);
    void stepReadyToMoveToNextStepsChanged(int stepIndex, bool isStepReadyToMoveToNextSteps);
    // Carries no value, so receivers read selectedCaptureTarget(); it can arrive when the target
    // is the same as before.
    void selectedCaptureTargetChanged();
    void sharingQualityChanged(ScreenSharingPictureQuality sharingQuality);
    void userIdsWithRemoteControlChanged();
    void soundCaptureEnabledChanged(bool isSoundCaptureEnabled);

private:
    bool checkStepIndex(int stepIndex) const;

    qint64 m_roomId;
    // Not owned. The guarded pointer turns null when the context is destroyed, so callers have to
    // test it.
    QPointer<ViewContext> m_viewContext;
    QList<StepData> m_steps;
    // Also 0 while there are no steps, so check stepsCount() before using it as an index.
    int m_currentStepIndex = 0;
    ScreenCaptureTarget m_selectedCaptureTarget;
    ScreenSharingPictureQuality m_sharingQuality = ScreenSharingPictureQuality::Medium;
    FlatSet<qint64> m_userIdsWithRemoteControl;
    bool m_isSoundCaptureEnabled = false;
    // Owned and deleted in the destructor, so a pointer taken from the getter must not be used
    // after the model is gone.
    ScreenSharingControl *m_screenSharingControl;
};

} // namespace screen_sharing_wizard_impl
