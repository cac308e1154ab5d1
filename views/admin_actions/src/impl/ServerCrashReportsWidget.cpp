/*
 * Fetches crash reports from the server and shows them as one text that can be copied or cleared.
 * The constructor sends the first request; its watcher passes the answer to onResponse, which
 * turns it into HTML and replaces the browser's content. Separately, the network's message stream
 * tells the widget when the list may be out of date, and refresh then asks again. Clearing is left
 * to the delete action, whose response arrives through that same stream.
 */
#include "impl/ServerCrashReportsWidget.h"

#include "impl/AdminActionsUtil.h"
#include "impl/DeleteServerCrashReportsAction.h"
#include "impl/Msg.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/common/MScrollBar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int WidthInDip = 640;
constexpr int HeightInDip = 640;

} // namespace

ServerCrashReportsWidget::ServerCrashReportsWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_copyButton(new MButton(TrCommon::copy(), this))
    , m_clearButton(new MButton(TrCommon::clear(), this))
    , m_browser(new QTextBrowser(this))
    , m_deleteAction(new DeleteServerCrashReportsAction(viewContext, this))
{
    setWindowTitle(Msg::serverCrashReports());
    m_copyButton->setObjectName(QStringLiteral("copyButton"));
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_browser->setObjectName(QStringLiteral("reportsBrowser"));
    // A click on a link must not make the browser navigate away, as that would replace the
    // reports.
    m_browser->setOpenLinks(false);
    m_browser->setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, m_browser));
    m_browser->setVerticalScrollBar(new MScrollBar(Qt::Vertical, m_browser));
    // The button keeps its own text and follows the action's state.
    m_clearButton->setAction(m_deleteAction, false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_clearButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    // Copies the whole shown text, headline included, as plain text without the HTML around it.
    connect(m_copyButton, &MButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_browser->toPlainText(), QClipboard::Clipboard); });
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onNetworkMessage(message); });
    // Comes after the connections, so the widget already follows the stream when the request goes
    // out.
    sendServerCrashReportsRequest();
}

void ServerCrashReportsWidget::popup(ViewContext *viewContext)
{
    popupToolWidget(QStringLiteral("ServerCrashReportsWidget"), viewContext,
                    [viewContext] { return new ServerCrashReportsWidget(viewContext, nullptr); });
}

// A zero timer puts the request off until control is back in the event loop, so it is not sent
// from within the handling of the message that caused it. With this as context, nothing is sent if
// the widget is gone by then.
void ServerCrashReportsWidget::refresh()
{
    QTimer::singleShot(0, this, [this] { sendServerCrashReportsRequest(); });
}

void ServerCrashReportsWidget::sendServerCrashReportsRequest()
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::ServerCrashReportsRequest(csp::Request::nextRequestId(), ReportLimit), this);
    // Each request gets its own watcher, and the connection is made only if there is one. Without
    // a watcher the browser keeps its present content.
    if (watcher)
        connect(watcher, &RequestWatcher::response, this, [this](const csp::Response &response) { onResponse(response); });
}

// A login response can mean a new session, and a delete response means the list may have shrunk.
// The delete response is not checked for errors: asking again shows the server's real state either
// way.
void ServerCrashReportsWidget::onNetworkMessage(const csp::NetworkMessage &message)
{
    if (message.type() == csp::NetworkMessageType::LoginResponse
        || message.type() == csp::NetworkMessageType::DeleteServerCrashReportsResponse)
        refresh();
}

// The type check makes the cast below valid. An answer of another type leaves the reports on
// screen as they are.
void ServerCrashReportsWidget::onResponse(const csp::Response &response)
{
    if (response.type() != csp::NetworkMessageType::ServerCrashReportsResponse)
        return;
    m_browser->setHtml(toHtml(static_cast<const csp::ServerCrashReportsResponse &>(response)));
}

// The headline counts the reports in this answer, which was requested with ReportLimit. The
// reports "a<b" and "c" become a&lt;b<br/><br/>c inside the pre element, which keeps their line
// breaks and indentation. An empty list gives the no-failures headline and an empty pre element.
QString ServerCrashReportsWidget::toHtml(const csp::ServerCrashReportsResponse &response)
{
    const QStringList &reports = response.crashReports();
    const QString headline = reports.isEmpty() ? Msg::noFailuresOnServer()
                                               : Msg::crashReportsHeadline().arg(reports.size());
    QStringList escaped;
    escaped.reserve(reports.size());
    // The reports are the server's text: escaped, so that they show as written.
    for (const QString &report : reports)
        escaped.append(report.toHtmlEscaped());
    // The headline is escaped too, because it is plain text placed between tags. The report
    // separators are added after escaping; escaped along with the reports, they would show up as
    // text.
    return QStringLiteral("<html><body><b>") + headline.toHtmlEscaped() + QStringLiteral("</b><br/><pre>")
        + escaped.join(QStringLiteral("<br/><br/>")) + QStringLiteral("</pre></body></html>");
}

// The size is converted from device-independent units on each call, using the widget's own DPI
// information.
QSize ServerCrashReportsWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(WidthInDip, HeightInDip));
}

} // namespace admin_actions_impl
