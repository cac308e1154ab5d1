/*
 * Shows the low-disk-space warning with the share of space left, a choice of when to be reminded
 * and a close button. The static popup function places the dialog in a tool widget and returns it,
 * so the caller can connect to its signal. When the dialog is closed, closeEvent reports the
 * chosen interval through that signal; the dialog stores nothing itself.
 */
#include "impl/OmbrixServerLowDiskSpaceWarningDialog.h"

#include "impl/Msg.h"
#include "impl/RemindIntervalWidget.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace server_health_view_kit_impl {

namespace {

constexpr int SpacingInDip = 12;

} // namespace

OmbrixServerLowDiskSpaceWarningDialog::OmbrixServerLowDiskSpaceWarningDialog(ViewContext *viewContext,
                                                                             float freeDiskSpaceInPercent)
    : QWidget(nullptr)
    , m_viewContext(viewContext)
    , m_freeDiskSpaceInPercent(freeDiskSpaceInPercent)
    , m_textLabel(new QLabel(this))
    , m_remindIntervalWidget(new RemindIntervalWidget(this))
    , m_closeButton(new MButton(Msg::close(), this))
{
    setWindowTitle(Msg::low_disk_space_warning());
    m_textLabel->setTextFormat(Qt::RichText);
    m_textLabel->setText(createErrorText());
    m_textLabel->setWordWrap(true);
    // The button goes through close(), so it ends in closeEvent and reports the interval like any
    // other close of this widget.
    connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(DpiInfo(this).dipToLogicalY(SpacingInDip));
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(m_textLabel);
    layout->addWidget(m_remindIntervalWidget);
    layout->addWidget(m_closeButton, 0, Qt::AlignHCenter);
}

OmbrixServerLowDiskSpaceWarningDialog *OmbrixServerLowDiskSpaceWarningDialog::popup(ViewContext *viewContext,
                                                                                   float freeDiskSpaceInPercent)
{
    static const QString name = StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO));
    // The profile name is part of the key, so warnings of two profiles are told apart.
    const ToolWidgetKey key(name, viewContext->profile()->profileName());
    ToolWidget *tool = ToolWidget::popup(
        [=] { return new OmbrixServerLowDiskSpaceWarningDialog(viewContext, freeDiskSpaceInPercent); },
        viewContext->hostForToolWidget(), key);
    // Null when no tool widget came up or when it holds another kind of dialog; callers must
    // check.
    return tool ? qobject_cast<OmbrixServerLowDiskSpaceWarningDialog *>(tool->dialogWidget()) : nullptr;
}

QString OmbrixServerLowDiskSpaceWarningDialog::createErrorText() const
{
    // The label renders rich text, so the translated parts are escaped before they are joined with
    // the markup. One decimal is shown: 12.34 appears as 12.3%.
    return Msg::limited_disk_space().toHtmlEscaped() + QStringLiteral(":<br/><br/>") + QStringLiteral("<b>Disk space left: <nobr>")
        + QString::number(double(m_freeDiskSpaceInPercent), 'f', 1) + QStringLiteral("%</nobr></b><br/><br/>")
        + Msg::contact_administrator().toHtmlEscaped();
}

void OmbrixServerLowDiskSpaceWarningDialog::closeEvent(QCloseEvent *event)
{
    // The signal goes out before the base class handles the event, while the interval widget can
    // still be asked for the choice.
    emit isAboutToClose(m_remindIntervalWidget->remindIntervalInMillis());
    QWidget::closeEvent(event);
}

} // namespace server_health_view_kit_impl
