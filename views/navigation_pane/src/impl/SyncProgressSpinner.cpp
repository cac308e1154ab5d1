/*
 * Shows the controller's overall synchronisation progress as a small arc and hides itself when
 * nothing is in progress. Each progress signal leads to refresh, which reads the controller's
 * current state, so nothing is stored here between signals.
 */
#include "impl/SyncProgressSpinner.h"

#include "Controller.h"
#include "SyncProgressInfo.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/SyncProgressDialog.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QBoxLayout>

namespace navigation_pane_impl {

SyncProgressSpinner::SyncProgressSpinner(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_spinner(new ProgressSpinner(this))
{
    const DpiInfo dpi(this);
    setFixedSize(dpi.dipToLogical(QSize(22, 22)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(4, 4, 4, 4)));
    layout->addWidget(m_spinner);
    setCursor(Qt::PointingHandCursor);
    // The style is set before the first refresh passes a percentage to the spinner.
    m_spinner->setProgressBarStyle(ProgressSpinner::ArcProgressBar);
    connect(viewContext->controller(), &Controller::syncProgressInfoChanged, this, &SyncProgressSpinner::refresh);
    auto *watcher = new MouseClickWatcher(this);
    // With this widget as the context object, Qt drops the connection when the widget is
    // destroyed.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            [viewContext] { SyncProgressDialog::popup(viewContext); });
    refresh();
}

void SyncProgressSpinner::refresh()
{
    const SyncProgressInfo &info = m_viewContext->controller()->syncProgressInfo();
    // The progress is a fraction and the spinner takes a percentage: 0.4 becomes 40.
    m_spinner->setProgressPercent(info.overallProgress() * 100.0);
    setVisible(info.isInProgress());
}

} // namespace navigation_pane_impl
