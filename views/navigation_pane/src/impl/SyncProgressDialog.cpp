/*
 * Shows synchronisation progress and record counts as rich text in a single label. Progress
 * changes are copied into m_progress, while engine events change nothing here but start the timer;
 * on its timeout, refresh builds the whole text again from that copy and from the engine's current
 * counts. The copy keeps the last progress that had entries, so the bars stay after the
 * controller's map has become empty.
 */
#include "impl/SyncProgressDialog.h"

#include "AttachmentEngine.h"
#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "prime/StringUtil.h"
#include "time_util/RefreshTimer.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include <QLabel>

#include <cmath>

namespace navigation_pane_impl {

ToolWidget *SyncProgressDialog::popup(ViewContext *viewContext)
{
    // The key joins this class's short name, taken from the signature of the current method, with
    // the profile name, so dialogs of two profiles have different keys. Moving this line into
    // another class or into a free function would change the key.
    const QString name = StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO));
    return ToolWidget::popup([viewContext] { return new SyncProgressDialog(viewContext); },
                             viewContext->hostForToolWidget(),
                             ToolWidgetKey(name, viewContext->profile()->profileName()));
}

SyncProgressDialog::SyncProgressDialog(ViewContext *viewContext)
    : QWidget(viewContext->hostForToolWidget())
    , m_viewContext(viewContext)
    , m_refreshTimer(new RefreshTimer(this))
    , m_label(new QLabel(this))
{
    setWindowTitle(Msg::syncTitle());
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::RichText);
    connect(m_refreshTimer, &RefreshTimer::timeout, this, &SyncProgressDialog::refresh);
    // Engine events go to the timer and not straight to refresh, so the text is rebuilt on the
    // timeout and not inside the event's delivery.
    connect(viewContext->model()->engine(), &Engine::engineEvent, m_refreshTimer, &RefreshTimer::start);
    connect(viewContext->controller(), &Controller::syncProgressInfoChanged, this,
            &SyncProgressDialog::onSyncProgressInfoChanged);
    auto *layout = new FormLayout(this);
    layout->addWidget(m_label);
    // The first copy is taken even if it is empty; the label then holds the counts alone.
    m_progress = viewContext->controller()->syncProgressInfo();
    refresh();
}

QSize SyncProgressDialog::sizeHint() const
{
    // The width is fixed at 300 device-independent pixels because the label wraps its words; only
    // the height follows the content.
    return QSize(DpiInfo(this).dipToLogicalX(300), QWidget::sizeHint().height());
}

void SyncProgressDialog::onSyncProgressInfoChanged()
{
    const SyncProgressInfo &progress = m_viewContext->controller()->syncProgressInfo();
    // An empty map is ignored, which keeps the last known bars on display.
    if (progress.syncRoutineProgressMap().isEmpty())
        return;
    m_progress = progress;
    m_refreshTimer->start();
}

void SyncProgressDialog::refresh()
{
    QString text = createProgressHtml();
    if (!text.isEmpty())
        text += QStringLiteral("<br/>");
    text += createStatsHtml();
    m_label->setText(text);
}

QString SyncProgressDialog::createProgressHtml() const
{
    QStringList entries;
    const QMap<QString, double> &map = m_progress.syncRoutineProgressMap();
    // QMap iterates in key order, so the bars keep their places between refreshes. The names are
    // escaped because the label reads its text as HTML.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries << it.key().toHtmlEscaped() + createProgressBarHtml(it.value());
    return entries.join(QStringLiteral("<br/><br/>"));
}

QString SyncProgressDialog::createProgressBarHtml(double value)
{
    // NaN is caught first because std::clamp would pass it through, and rounding it gives no
    // usable number. Values outside 0 to 1 are pulled to the nearer end.
    value = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    QString html = QStringLiteral(
        "<table style=\"font-size: 5px;\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>");
    // The bar is a table row of up to two cells: 0.25 gives a green cell of 25% and a white one of
    // 75%. At 0 the green cell is left out and at 1 the white one, so no cell of zero width is
    // written. A finished bar has the same green with a lower alpha.
    if (value > 0) {
        html += QStringLiteral("<td width=\"%1%\" style=\"background: %2;\"/>")
                    .arg(std::lround(value * 100))
                    .arg(value < 1 ? QStringLiteral("#ff40a040") : QStringLiteral("#6040a040"));
    }
    if (value < 1)
        html += QStringLiteral("<td width=\"%1%\" style=\"background: white;\"/>").arg(std::lround(100 - value * 100));
    html += QStringLiteral("</tr></table>");
    return html;
}

QString SyncProgressDialog::createStatsHtml() const
{
    Engine *engine = m_viewContext->model()->engine();
    // The counts are read anew at each refresh, and sizes are cast to qint64 so that all rows
    // share one type.
    const std::pair<QString, qint64> rows[] = {
        {Msg::users().toHtmlEscaped() + QStringLiteral(":</td>"), qint64(engine->userEngine()->allUsers().size())},
        {Msg::userPictures().toHtmlEscaped() + QStringLiteral(": </td>"), engine->userPictureEngine()->userPictureCount()},
        {Msg::rooms().toHtmlEscaped() + QStringLiteral(": </td>"), qint64(engine->roomEngine()->allRooms().size())},
        {Msg::textMessages().toHtmlEscaped() + QStringLiteral(": </td>"), engine->textMessageEngine()->textMessageCount()},
        {Msg::attachments().toHtmlEscaped() + QStringLiteral(": </td>"), engine->attachmentEngine()->attachmentCount()},
    };
    QString html = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"2\">");
    for (const auto &[label, count] : rows)
        html += QStringLiteral("<tr><td>") + label + QStringLiteral("<td>") + QString::number(count)
              + QStringLiteral("</td></tr>");
    html += QStringLiteral("</table>");
    return html;
}

} // namespace navigation_pane_impl
