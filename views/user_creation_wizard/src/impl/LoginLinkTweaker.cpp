/*
 * Turns the login settings and the choices made in its controls into a login link. The installer
 * box, the after-login widget and setLoginUrlData() all lead to adjustControls(), which builds the
 * whole link anew from the current state and hands it to the viewer. Nothing is patched in place,
 * so the order in which the choices change does not matter.
 */
#include "impl/LoginLinkTweaker.h"

#include "impl/AfterLoginBehaviorWidget.h"
#include "impl/LoginInfoViewer.h"
#include "impl/Msg.h"

#include "LoginUrlCommand.h"
#include "widgets/layout/FormLayout.h"

#include <QCheckBox>

namespace user_creation_wizard_impl {

LoginLinkTweaker::LoginLinkTweaker(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewer(new LoginInfoViewer(viewContext, this))
    , m_installerCheckBox(new QCheckBox(Msg::downloadInstaller(), this))
    , m_afterLoginBehaviorWidget(new AfterLoginBehaviorWidget(viewContext, this))
{
    m_viewer->setLabelText(Msg::giveThisLink());
    m_viewer->setTestable(true);
    auto *layout = new FormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    layout->addWidget(m_installerCheckBox);
    layout->addWidget(m_afterLoginBehaviorWidget);
    connect(m_installerCheckBox, &QCheckBox::toggled, this, &LoginLinkTweaker::adjustControls);
    connect(m_afterLoginBehaviorWidget, &AfterLoginBehaviorWidget::changed, this, &LoginLinkTweaker::adjustControls);
    // Fills the viewer from default login settings until setLoginUrlData() brings the real ones.
    adjustControls();
}

void LoginLinkTweaker::setLabelText(const QString &text)
{
    m_viewer->setLabelText(text);
}

void LoginLinkTweaker::setLoginUrlData(const UserLoginSettings &loginSettings, qint64 privateRoomId,
                                       qint64 publicRoomId)
{
    // The settings are stored first, so that a rebuild set off by the change of rooms already uses
    // them.
    m_loginSettings = loginSettings;
    m_afterLoginBehaviorWidget->setRoomsToChooseFrom(privateRoomId, publicRoomId);
    // Called in any case, since new login settings alter the link even when the rooms stay the
    // same.
    adjustControls();
}

void LoginLinkTweaker::adjustControls()
{
    const qint64 roomId = m_afterLoginBehaviorWidget->roomIdToOpen();
    const IntercomSettings intercom = m_afterLoginBehaviorWidget->intercomSettings();
    const LoginUrlCommand command(m_loginSettings, ProxySettings(), QString(), roomId, -1,
                                  intercom.isNull() ? IntercomSettings() : intercom);
    // The installer choice is not part of the command; it only affects how the command is written
    // as a URL.
    const QUrl url = command.toUrl(m_installerCheckBox->isChecked());
    // Both forms come from the same URL, so the masked text matches the link that is copied.
    m_viewer->setLoginInfoText(url.toString(), UrlCommand::maskedText(url));
}

} // namespace user_creation_wizard_impl
