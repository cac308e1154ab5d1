#pragma once

#include "application_logger/LogSeverity.h"
#include "logger_widgets/impl/ToolkitStandIns.h"

class QAction;

// Shows a severity; a click offers the five severities in a menu.
class LogSeverityLabel : public logger_widgets_impl::Label
{
    Q_OBJECT

public:
    explicit LogSeverityLabel(QWidget *parent);

    // Emits changed() when the severity differs from the one shown.
    void setLogSeverity(LogSeverity severity);
    LogSeverity logSeverity() const { return m_logSeverity; }

signals:
    void changed();
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onClicked();
    void onActionTriggered(QAction *action);

    LogSeverity m_logSeverity = LogSeverity::Debug;
};
