/*
 * Declares the concrete panel, whose four slots carry out the button presses on the profile behind
 * the view context it keeps.
 */
#pragma once

#include "TestSuitePanel.h"

namespace test_launchpad_impl {

class TestSuitePanelImpl : public TestSuitePanel
{
    Q_OBJECT

public:
    static void popup(ViewContext *viewContext);

    explicit TestSuitePanelImpl(ViewContext *viewContext);

public slots:
    void startSynchronization();
    void locallyDeleteRandomUser();
    void locallyDeleteRandomRoom();
    void locallyDeleteRandomTextMessages();

private:
    ViewContext *m_viewContext;
};

} // namespace test_launchpad_impl
