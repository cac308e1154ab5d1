#pragma once

#include "SyncProgressInfo.h"

#include <QWidget>

class QLabel;
class RefreshTimer;
class ToolWidget;
class ViewContext;

namespace navigation_pane_impl {

// How far each running synchronisation step has come, one thin bar per step, and what the
// local copy holds; one per profile, in a tool window.
class SyncProgressDialog : public QWidget
{
    Q_OBJECT

public:
    static ToolWidget *popup(ViewContext *viewContext);

    explicit SyncProgressDialog(ViewContext *viewContext);

    QLabel *label() const { return m_label; }
    QSize sizeHint() const override;

    void refresh();
    void onSyncProgressInfoChanged();
    QString createProgressHtml() const;
    static QString createProgressBarHtml(double value);
    QString createStatsHtml() const;

private:
    ViewContext *m_viewContext;
    RefreshTimer *m_refreshTimer;
    QLabel *m_label;
    SyncProgressInfo m_progress;
};

} // namespace navigation_pane_impl
