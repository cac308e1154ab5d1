/*
 * Polls the server for its health figures and shows them in one rich-text label. The constructor
 * and a timer send the requests, but the answers are not tied to them: network messages pass
 * through onIncomingMessage, which picks out health responses by type. toHtml turns such a
 * response into a complete page of headings and rows, and that page replaces the label's former
 * text, so no figures are kept between polls.
 */
#include "impl/ServerHealthDialog.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "Network.h"
#include "ViewContext.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "dpi/DpiInfo.h"
#include "misc/DataSizeFormatter.h"
#include "time_util/GreenTimer.h"
#include "time_util/TimeUtil.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int WidthInDip = 240;
constexpr int HeightInDip = 360;

// Rounds up, so that a small load stays visible: 0.2 gives 1% and 12.1 gives 13%, while exactly 0
// stays 0%.
QString percent(double value)
{
    return QString::number(static_cast<long long>(std::ceil(value))) + QLatin1Char('%');
}

QString heading(const QString &text)
{
    return QStringLiteral("<h4>") + text.toHtmlEscaped() + QStringLiteral("</h4>");
}

// Label and value are both escaped because the result goes into a rich-text label, where a stray
// angle bracket would be read as markup. The last row of a section passes false for lineBreak,
// since a heading or the end of the page follows it.
QString row(const QString &label, const QString &value, bool lineBreak = true)
{
    return label.toHtmlEscaped() + value.toHtmlEscaped() + (lineBreak ? QStringLiteral("<br/>") : QString());
}

} // namespace

ServerHealthDialog::ServerHealthDialog(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_label(new QLabel(this))
    , m_timer(new GreenTimer(this))
{
    m_label->setObjectName(QStringLiteral("healthLabel"));
    m_label->setTextFormat(Qt::RichText);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWindowTitle(titleText() + QStringLiteral(" - ") + QCoreApplication::applicationName());
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(m_label);
    // Connected before the first request below, so that its answer cannot be missed. With this as
    // the context object, Qt drops the connection when the dialog is destroyed.
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onIncomingMessage(message); });
    connect(m_timer, &GreenTimer::timeout, this, [this] { sendServerHealthRequestIfLoggedIn(); });
    m_timer->setInterval(PollIntervalMs);
    m_timer->start();
    // The first request goes out at once and without the login test, instead of waiting 5000 ms
    // for the first tick.
    sendServerHealthRequest();
}

void ServerHealthDialog::popup(ViewContext *viewContext)
{
    popupToolWidget(QStringLiteral("ServerHealthDialog"), viewContext,
                    [viewContext] { return new ServerHealthDialog(viewContext, nullptr); });
}

QString ServerHealthDialog::titleText()
{
    return Msg::serverHealth();
}

// A tick while logged out sends nothing and leaves the last figures on the label. The timer keeps
// running, so polling resumes by itself after a login.
void ServerHealthDialog::sendServerHealthRequestIfLoggedIn()
{
    if (m_viewContext->network()->isLoggedIn())
        sendServerHealthRequest();
}

void ServerHealthDialog::sendServerHealthRequest()
{
    // The answer is taken from the network's message stream.
    m_viewContext->network()->sendUserTriggeredRequest(csp::ServerHealthRequest(csp::Request::nextRequestId()), this);
}

// The type test is what makes the static_cast valid. The request id is not compared, so a health
// response asked for elsewhere updates the label too.
void ServerHealthDialog::onIncomingMessage(const csp::NetworkMessage &message)
{
    if (message.type() != csp::NetworkMessageType::ServerHealthResponse)
        return;
    m_label->setText(toHtml(static_cast<const csp::ServerHealthResponse &>(message)));
}

QString ServerHealthDialog::toHtml(const csp::ServerHealthResponse &response)
{
    const OmbrixServerHealth &health = response.ombrixServerHealth();
    QString html = QStringLiteral("<html><body>");
    html += heading(Msg::healthChatServer());
    // The version comes from the server: escaped like every value.
    html += row(Msg::healthVersion(), response.ombrixServerVersion());
    html += row(Msg::healthProtocol(), QString::number(response.ombrixServerMinProtocolVersion()) + QLatin1Char('/')
                                           + QString::number(response.ombrixServerMaxProtocolVersion()));
    html += row(Msg::healthUptime(), TimeUtil::formatUptime(response.ombrixServerUptimeInMillis()));
    html += row(Msg::healthTcpConnections(), QString::number(response.numberOfTcpConnections()));
    html += row(Msg::healthUserSessions(), QString::number(response.numberOfUserSessions()), false);
    html += heading(Msg::healthCpu());
    html += row(Msg::healthCpuLoad(), percent(health.totalCpuUsageInPercents()));
    html += row(Msg::healthProcessCpuLoad(), percent(health.cpuUsageByCurrentProcessInPercents()));
    html += row(Msg::healthMainThreadCpuLoad(), percent(health.cpuUsageByMainThreadInPercents()), false);
    html += heading(Msg::healthRam());
    html += row(Msg::healthTotalRam(), DataSizeFormatter::format(health.totalRamInBytes()));
    // Used memory is derived from the two reported figures: 16 GB in total with 6 GB free gives 10
    // GB.
    html += row(Msg::healthUsedRam(), DataSizeFormatter::format(health.totalRamInBytes() - health.freeRamInBytes()));
    html += row(Msg::healthFreeRam(), DataSizeFormatter::format(health.freeRamInBytes()));
    html += row(Msg::healthProcessRam(), DataSizeFormatter::format(health.ramUsedByCurrentProcessInBytes()), false);
    html += heading(Msg::healthDiskUsage());
    // The sum of the two rows below, not the use of the whole disk: 3 GB of attachments and 1 GB
    // of database give 4 GB.
    html += row(Msg::healthUsedDisk(), DataSizeFormatter::format(health.diskSpaceUsedByAttachmentsInBytes()
                                                                 + health.diskSpaceUsedByDatabaseInBytes()));
    html += row(Msg::healthUsedDiskAttachments(), DataSizeFormatter::format(health.diskSpaceUsedByAttachmentsInBytes()));
    html += row(Msg::healthUsedDiskDatabase(), DataSizeFormatter::format(health.diskSpaceUsedByDatabaseInBytes()), false);
    html += QStringLiteral("</body></html>");
    return html;
}

QSize ServerHealthDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(WidthInDip, HeightInDip));
}

} // namespace admin_actions_impl
