#pragma once

#include "ScreenCaptureTarget.h"
#include "svg_icon/SvgIcon.h"

#include <QWidget>

namespace screen_sharing_wizard_impl {

class WizardModel;

// The "Target" step: a whole screen, one window or a desktop region, chosen on three tabs.
class WhatToShareWizardPage : public QWidget
{
    Q_OBJECT

public:
    WhatToShareWizardPage(WizardModel *model, int stepIndex, QWidget *parent);

    // Window gives the window tab, DesktopSubRect the region tab, anything else the screen tab.
    void setCurrentTabForTargetType(ScreenCaptureTarget::Type type);

    static const SvgIcon &desktopIcon();
    static const SvgIcon &windowIcon();
    static const SvgIcon &desktopRegionIcon();

public slots:
    void onCurrentTabIndexChanged(qsizetype currentTabIndex);
    void onSelectedCaptureTargetChanged();

private:
    WizardModel *m_model;
    int m_stepIndex;
};

} // namespace screen_sharing_wizard_impl
