#pragma once

#include <QWidget>

class ViewContext;

namespace navigation_pane_impl {

class SyncProgressSpinner;

// The synchronisation spinner, then camera shots, options and the main menu.
class MyUserPaneButtonsBar : public QWidget
{
public:
    MyUserPaneButtonsBar(ViewContext *viewContext, QWidget *parent);

    SyncProgressSpinner *syncProgressSpinner() const { return m_spinner; }

private:
    SyncProgressSpinner *m_spinner;
};

} // namespace navigation_pane_impl
