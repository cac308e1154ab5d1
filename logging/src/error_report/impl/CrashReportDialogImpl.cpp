/*
 * Puts the report editor into a dialog that is titled with the application's name and scales with
 * the screen's resolution.
 */
#include "error_report/impl/CrashReportDialogImpl.h"

#include "error_report/impl/ErrorReportEditWidget.h"
#include "error_report/impl/Msg.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace error_report_impl {

CrashReportDialogImpl::CrashReportDialogImpl(const QString &text, QWidget *parent)
    : CrashReportDialog(parent)
    , m_editWidget(nullptr)
{
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // The explicit list leaves out the minimize, maximize and context help buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Msg::fatal_error() + QStringLiteral(" - ") + QCoreApplication::applicationName());
    m_editWidget = new ErrorReportEditWidget(text, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_editWidget);
    setMinimumSize(sizeHint());
}

QSize CrashReportDialogImpl::sizeHint() const
{
    // 96 dpi is scale 1; at 144 dpi the scale is 1.5 and the size 825 by 960.
    const qreal scale = logicalDpiX() / 96.0;
    return QSize(qRound(550 * scale), qRound(640 * scale));
}

QSize CrashReportDialogImpl::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace error_report_impl
