/*
 * Creates the pane, its config section and its options page behind static functions that return
 * base types, so callers need none of the implementation headers. The constructor is protected,
 * which leaves createImpl() as the way in for outside code.
 */
#include "NavigationPane.h"

#include "impl/NavigationPaneConfig.h"
#include "impl/NavigationPaneImpl.h"
#include "impl/NavigationPaneOptionsPage.h"

NavigationPane::NavigationPane(QWidget *parent)
    : QWidget(parent)
{
}

NavigationPane *NavigationPane::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new navigation_pane_impl::NavigationPaneImpl(viewContext, parent);
}

ConfigSection *NavigationPane::createConfig()
{
    return new navigation_pane_impl::NavigationPaneConfig();
}

OptionsPage *NavigationPane::createOptionsPage(OptionsWidget *optionsWidget)
{
    return new navigation_pane_impl::NavigationPaneOptionsPage(optionsWidget);
}
