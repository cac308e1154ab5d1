/*
 * Forwards the panel's public entry point to its implementation class, keeping that class out of
 * the header.
 */
#include "TestSuitePanel.h"

#include "impl/TestSuitePanelImpl.h"

TestSuitePanel::TestSuitePanel(QWidget *parent)
    : QWidget(parent)
{
}

void TestSuitePanel::popup(ViewContext *viewContext)
{
    test_launchpad_impl::TestSuitePanelImpl::popup(viewContext);
}
