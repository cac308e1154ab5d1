/*
 * Shows one session as a row and lets the user end it. The constructor fills the labels through
 * setUserSessionInfo, lays out the row and connects the button last. setUserSessionInfo keeps a
 * copy of the session, and a later click takes the id hash for the delete request from that copy.
 */
#include "UserSessionInfoWidget.h"

#include "ClientType.h"
#include "Network.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/DeleteUserSessionButtonStyle.h"
#include "impl/Msg.h"
#include "misc/IpV4Address.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

using user_session_infos_dialog_impl::DeleteUserSessionButtonStyle;
using user_session_infos_dialog_impl::Msg;

UserSessionInfoWidget::UserSessionInfoWidget(ViewContext *viewContext, const UserSessionInfo &userSessionInfo,
                                             QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_clientTypeLabel(new MLabel(this))
    , m_addressLabel(new MLabel(this))
    , m_activeSinceLabel(new MLabel(this))
    , m_deleteButton(new MButton(Glyphs::trashCan(), this))
{
    m_deleteButton->setStyle(DeleteUserSessionButtonStyle::global());
    m_deleteButton->setToolTip(Msg::delete_session());
    auto *clickWatcher = new MouseClickWatcher(this);
    clickWatcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    // Can run before the layout exists, because the initializer list has already created the three
    // labels it writes to.
    setUserSessionInfo(userSessionInfo);

    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(6, 4, 6, 4));
    layout->setSpacing(dpi.dipToLogicalX(8));
    auto *labels = new QVBoxLayout();
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(dpi.dipToLogicalY(2));
    labels->setAlignment(Qt::AlignVCenter);
    labels->addWidget(m_clientTypeLabel);
    labels->addWidget(m_addressLabel);
    labels->addWidget(m_activeSinceLabel);
    labels->addStretch();
    // Stretch 1 gives spare width to the labels, while the button's 0 leaves it at the right edge.
    layout->addLayout(labels, 1);
    layout->addWidget(m_deleteButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    connect(m_deleteButton, &MButton::clicked, this, &UserSessionInfoWidget::onDeleteUserSessionButtonClicked);
}

void UserSessionInfoWidget::setUserSessionInfo(const UserSessionInfo &userSessionInfo)
{
    m_userSessionInfo = userSessionInfo;
    m_clientTypeLabel->setText(Msg::client_type() + QStringLiteral(": ")
                               + ClientType::fromInt(userSessionInfo.clientType()).name());
    const quint32 address = userSessionInfo.clientIpV4Address();
    m_addressLabel->setText(address != 0 ? QStringLiteral("IPv4: ") + IpV4Address::toDotSeparatedString(address)
                                         : Msg::ipv4_no_connection());
    // The start is held as UTC milliseconds since the epoch and shown in local time: 1898677230000
    // gives "2 Mar 30 10:20:30" where local time is UTC.
    m_activeSinceLabel->setText(
        Msg::active_since()
        + QDateTime::fromMSecsSinceEpoch(userSessionInfo.userSessionCreatedUtcInMillis(), Qt::UTC)
              .toLocalTime()
              .toString(QStringLiteral("d MMM yy HH:mm:ss")));
}

void UserSessionInfoWidget::onDeleteUserSessionButtonClicked()
{
    // Nothing is removed from view here; the row goes when the model's list changes and the dialog
    // rebuilds its rows.
    m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::DeleteUserSessionRequest(client_server_protocol::Request::nextRequestId(),
                                                         m_userSessionInfo.userSessionIdHash()),
        this);
}
