/*
 * Builds the two panes and carries the navigation pane's width between the profile and the
 * splitter. The profile holds it in dip and the splitter in logical pixels, so it is converted on
 * the way in and back on the way out.
 */
#include "impl/SingleUiSchemeSplitter.h"

#include "impl/SingleUiSchemeStackedWidget.h"

#include "NavigationPane.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "dpi/DpiInfo.h"

namespace ui_scheme_widget_impl {

SingleUiSchemeSplitter::SingleUiSchemeSplitter(ViewContext *viewContext, QWidget *parent)
    : SplitterWidget(parent)
    , m_viewContext(viewContext)
    , m_stackedWidget(nullptr)
{
    setOrientation(Qt::Horizontal);
    setFirstWidgetTheMain(true);
    setBoundaryFirstWidgetOverlapInDip(0);
    setBoundarySecondWidgetOverlapInDip(8);
    setPreferredMainWidgetExtent(DpiInfo(this).dipToLogicalX(
        MainWidgetUiConfig::getFrom(viewContext->profile()).m_navigationPaneWidthInDip));
    setFirstWidget(NavigationPane::createImpl(viewContext, this));
    m_stackedWidget = new SingleUiSchemeStackedWidget(viewContext, this);
    setSecondWidget(m_stackedWidget);
    // Focus given to the splitter goes on to the rooms, not the navigation pane.
    setFocusProxy(m_stackedWidget);
    connect(this, &SplitterWidget::boundaryDraggingFinished, this, &SingleUiSchemeSplitter::onBoundaryDraggingFinished);
}

void SingleUiSchemeSplitter::onBoundaryDraggingFinished()
{
    // Read afresh, so that saving the width does not put back old values of the other settings.
    MainWidgetUiConfig ui = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    ui.m_navigationPaneWidthInDip = DpiInfo(this).logicalToDipX(preferredMainWidgetExtent());
    ui.saveTo(m_viewContext->profile());
}

} // namespace ui_scheme_widget_impl
