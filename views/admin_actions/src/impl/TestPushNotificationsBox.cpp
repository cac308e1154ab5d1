/*
 * Shows two buttons that send the same test push request with different targets: the sender alone
 * or all users. A click goes to sendTestPushNotificationRequest, which hands the request to the
 * network and shows a toast once a response comes back. The widget keeps no state about earlier
 * requests, so each click stands alone.
 */
#include "impl/TestPushNotificationsBox.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/toast/Toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int SpacingInDip = 10;

} // namespace

TestPushNotificationsBox::TestPushNotificationsBox(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_myselfButton(new MButton(Msg::myself(), this))
    , m_allUsersButton(new MButton(Msg::allUsers(), this))
{
    setObjectName(QStringLiteral("testPushNotificationsBox"));
    m_myselfButton->setObjectName(QStringLiteral("myselfButton"));
    m_allUsersButton->setObjectName(QStringLiteral("allUsersButton"));
    auto *label = new QLabel(Msg::sendTestPushNotificationTo() + QLatin1Char(':'), this);
    // PlainText keeps QLabel from guessing the format, so the message is shown literally even if a
    // translation contains markup characters.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    // No margins of its own, so the box lines up with whatever surrounds it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalY(SpacingInDip));
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_myselfButton);
    row->addWidget(m_allUsersButton);
    layout->addLayout(row);
    // The stretch takes up spare height and keeps the label and buttons together at the top.
    layout->addStretch(1);
    connect(m_myselfButton, &MButton::clicked, this,
            [this] { sendTestPushNotificationRequest(csp::TestPushNotificationRequest::SenderOnly); });
    connect(m_allUsersButton, &MButton::clicked, this,
            [this] { sendTestPushNotificationRequest(csp::TestPushNotificationRequest::AllUsers); });
}

void TestPushNotificationsBox::sendTestPushNotificationRequest(
    csp::TestPushNotificationRequest::PushNotificationTarget target)
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::TestPushNotificationRequest(csp::Request::nextRequestId(), target), this);
    // The watcher can be null, in which case there is nothing to connect to and no toast appears.
    // The toast waits for the response, not for the sending.
    if (watcher)
        connect(watcher, &RequestWatcher::response, this,
                [this] { Toast::popup(QStringLiteral("Request sent"), this, ToastDurationMs); });
}

} // namespace admin_actions_impl
