#pragma once

#include "error_report/CrashReportDialog.h"

namespace error_report_impl {

class ErrorReportEditWidget;

// Deletes itself when closed; cannot be made smaller than 550 by 640 dip.
class CrashReportDialogImpl : public CrashReportDialog
{
    Q_OBJECT

public:
    CrashReportDialogImpl(const QString &text, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    ErrorReportEditWidget *editWidget() const { return m_editWidget; }

private:
    ErrorReportEditWidget *m_editWidget;
};

} // namespace error_report_impl
