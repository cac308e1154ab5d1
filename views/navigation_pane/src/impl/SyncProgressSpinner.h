#pragma once

#include <QWidget>

class ProgressSpinner;
class ViewContext;

namespace navigation_pane_impl {

// Spins with the overall progress around it while a synchronisation runs; a click opens
// the synchronisation progress dialog.
class SyncProgressSpinner : public QWidget
{
public:
    SyncProgressSpinner(ViewContext *viewContext, QWidget *parent);

    ProgressSpinner *progressSpinner() const { return m_spinner; }
    void refresh();

private:
    ViewContext *m_viewContext;
    ProgressSpinner *m_spinner;
};

} // namespace navigation_pane_impl
