/*
 * Builds the page on which the user picks what to capture: a tab bar on top and, below it, one
 * content widget per kind of target. A tab change reaches both this page, which clears the model's
 * selected target, and the content stack, which switches over. When the model reports a new
 * target, the page marks its own step ready or not ready, and the navigation depends on that. The
 * step must already be in the model when the page is built, since the constructor sets its
 * readiness.
 */
#include "impl/WhatToShareWizardPage.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/ShareDesktopRegionTabWidget.h"
#include "impl/ShareSameTypeTargetsTabWidget.h"
#include "impl/WhatToShareTabBarWidget.h"
#include "impl/WhatToShareTabsWidget.h"
#include "impl/WizardModel.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWhatToSharePage, "ombrix.screen_sharing_wizard.target")

namespace screen_sharing_wizard_impl {

WhatToShareWizardPage::WhatToShareWizardPage(WizardModel *model, int stepIndex, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_stepIndex(stepIndex)
{
    const DpiInfo dpi(this);
    auto *tabBar = new WhatToShareTabBarWidget(this);
    auto *tabs = new WhatToShareTabsWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleLabel(Msg::what_to_share(), this));
    column->addWidget(new MLabel(Msg::select_screen_window_region(), this));
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(tabBar, 0);
    column->addWidget(tabs, 0);

    tabBar->addTab(Msg::screen(), desktopIcon());
    tabBar->addTab(Msg::window(), windowIcon());
    tabBar->addTab(Msg::tab_region(), desktopRegionIcon());
    // The contents go in the same order as the tabs above, because the two widgets are tied
    // together only by index: 0 screen, 1 window, 2 region.
    tabs->addTab(new ShareSameTypeTargetsTabWidget(m_model, ScreenCaptureTarget::Screen, tabs));
    tabs->addTab(new ShareSameTypeTargetsTabWidget(m_model, ScreenCaptureTarget::Window, tabs));
    tabs->addTab(new ShareDesktopRegionTabWidget(m_model, tabs));

    // The first tab is set up before any signal is connected, so each effect of a tab change is
    // called by hand here.
    tabBar->setCurrentTabIndex(0);
    tabs->setCurrentTab(0);
    onCurrentTabIndexChanged(0);

    // Connected before the content stack, so on a tab change the old selection is cleared first
    // and the new content is enabled after that.
    connect(tabBar, &WhatToShareTabBarWidget::currentTabIndexChanged, this,
            &WhatToShareWizardPage::onCurrentTabIndexChanged);
    connect(tabBar, &WhatToShareTabBarWidget::currentTabIndexChanged, tabs, &WhatToShareTabsWidget::setCurrentTab);
    connect(m_model, &WizardModel::selectedCaptureTargetChanged, this,
            &WhatToShareWizardPage::onSelectedCaptureTargetChanged);
}

void WhatToShareWizardPage::onCurrentTabIndexChanged(qsizetype)
{
    // A target picked on one tab must not survive on another. Once the constructor has connected
    // the model, this call also runs onSelectedCaptureTargetChanged(); the explicit false below
    // covers the constructor's own call, made before that connection.
    m_model->setSelectedCaptureTarget(ScreenCaptureTarget());
    m_model->setStepReadyToMoveToNextSteps(m_stepIndex, false);
}

void WhatToShareWizardPage::onSelectedCaptureTargetChanged()
{
    m_model->setStepReadyToMoveToNextSteps(m_stepIndex, m_model->selectedCaptureTarget().isValid());
}

void WhatToShareWizardPage::setCurrentTabForTargetType(ScreenCaptureTarget::Type type)
{
    // The tab bar is not kept as a member, so it is looked up by type among the direct children.
    auto *tabBar = findChild<WhatToShareTabBarWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (!tabBar) {
        qCCritical(lcWhatToSharePage) << "Failed to find WhatToShareTabBarWidget child widget";
        return;
    }
    // These numbers repeat the order of the addTab() calls in the constructor and must change with
    // them.
    const qsizetype index = type == ScreenCaptureTarget::Window ? 1 : type == ScreenCaptureTarget::DesktopSubRect ? 2 : 0;
    tabBar->setCurrentTabIndex(index);
}

// Black strokes on a 16 x 16 view box, recoloured when painted.
const SvgIcon &WhatToShareWizardPage::desktopIcon()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const SvgIcon icon = SvgIcon::fromData(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16' fill='none' stroke='black' stroke-width='1.2'>"
        "<rect x='1.5' y='2' width='13' height='9' rx='1.2'/><path d='M8 11v2.5M5 14h6'/></svg>");
    return icon;
}

const SvgIcon &WhatToShareWizardPage::windowIcon()
{
    static const SvgIcon icon = SvgIcon::fromData(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16' fill='none' stroke='black' stroke-width='1.2'>"
        "<rect x='2' y='2' width='12' height='12' rx='1.5'/><path d='M2 5.5h12'/></svg>");
    return icon;
}

const SvgIcon &WhatToShareWizardPage::desktopRegionIcon()
{
    static const SvgIcon icon = SvgIcon::fromData(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16' fill='none' stroke='black' stroke-width='1.2'>"
        "<rect x='2' y='2' width='12' height='12' stroke-dasharray='2 1.5'/></svg>");
    return icon;
}

} // namespace screen_sharing_wizard_impl
