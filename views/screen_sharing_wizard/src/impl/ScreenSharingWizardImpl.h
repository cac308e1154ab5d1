/*
 * Declares the wizard window that owns the model and page container, turns navigation actions into
 * step changes, and sends its result once. Two flags link these: one records that sharing was
 * requested, the other that the result has gone out.
 */
#pragma once

#include "ScreenSharingWizard.h"
#include "impl/WizardBottomNavigationWidget.h"

#include <functional>

class UiPrefs;

namespace screen_sharing_wizard_impl {

class WizardModel;
class WizardStepPagesWidget;

// Both names locate the saved settings, so renaming either leaves earlier ones unfound.
inline constexpr const char *ScreenSharingWizardUIPrefsSubKey = "ScreenSharingWizard";
inline constexpr const char *ScreenSharingWizardUIPrefsDataMapName = "data";

// The wizard window: progress bar, the step pages, the target banner and the navigation.
class ScreenSharingWizardImpl : public ScreenSharingWizard
{
    Q_OBJECT

public:
    // The view context may be null; settings then aren't tied to a profile.
    ScreenSharingWizardImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    ~ScreenSharingWizardImpl() override;

    WizardModel *model() const { return m_model; }
    WizardStepPagesWidget *stepPagesWidget() const { return m_stepPagesWidget; }
    WizardBottomNavigationWidget *navigationWidget() const { return m_navigationWidget; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

public slots:
    void onNavigationActionTriggered(WizardBottomNavigationWidget::Action action);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Registers the step in the model, then calls the factory with its index.
    void addStep(const QString &name, const std::function<QWidget *(int stepIndex)> &pageFactory);
    void refreshPalette();
    void emitResult();
    UiPrefs uiPrefs() const;
    void saveUiPrefs();
    void loadUiPrefs();

    // A child of the wizard, still usable in its destructor.
    WizardModel *m_model;
    WizardStepPagesWidget *m_stepPagesWidget = nullptr;
    WizardBottomNavigationWidget *m_navigationWidget = nullptr;
    // Set just before closing to start sharing, and cleared in the destructor.
    bool m_isStartRequested = false;
    // Once true, stays true, so finished() is emitted once.
    bool m_isResultEmitted = false;
    // Taken at construction: the view context may go before the wizard.
    QString m_profileName;
};

} // namespace screen_sharing_wizard_impl
