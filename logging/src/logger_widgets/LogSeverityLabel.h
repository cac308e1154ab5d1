#pragma once

#include "application_logger/LogSeverity.h"
#include "widgets/label/MLabel.h"

class QAction;

// Shows a severity; a click offers the five severities in a menu.
class LogSeverityLabel : public MLabel
{
    Q_OBJECT

public:
    explicit LogSeverityLabel(QWidget *parent);

    // Emits changed() when the severity differs from the one shown.
    void setLogSeverity(LogSeverity severity);
    LogSeverity logSeverity() const { return m_logSeverity; }

signals:
    void changed();

private:
    void onClicked();
    void onActionTriggered(QAction *action);

    LogSeverity m_logSeverity = LogSeverity::Debug;
};
