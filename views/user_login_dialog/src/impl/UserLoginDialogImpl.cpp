#include "impl/UserLoginDialogImpl.h"

#include "Network.h"
#include "UserSelfRegistrationWizard.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/UserLoginForm.h"
#include "impl/UserLoginProgressWidget.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

namespace user_login_dialog_impl {

namespace {

const char *const InWelcomeWidget = "In_WelcomeWidget";
const char *const InMainWidget = "In_MainWidget";

} // namespace

UserLoginDialogImpl::UserLoginDialogImpl(Profile *profile, Network *network, AppContext *appContext)
    : m_profile(profile)
    , m_network(network)
    , m_appContext(appContext)
{
    // Opening the dialog ends any login, connection attempt or reconnect cycle.
    m_network->logout();
    setLoginForm();
    connect(m_network, &Network::networkStateChanged, this, &UserLoginDialogImpl::onNetworkStateChanged);
    // The main widget that owned the network is gone; so is this dialog.
    connect(m_network, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });
}

ToolWidget *UserLoginDialogImpl::popup(Profile *profile, Network *network, AppContext *appContext, QWidget *host)
{
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            profile->profileName(), QString::fromLatin1(InWelcomeWidget));
    // The dialog is all a welcome widget shows: nothing, Escape included, closes it there.
    return ToolWidget::popup([=] { return new UserLoginDialogImpl(profile, network, appContext); }, host, key,
                             ToolWidgetOptions().setTitleBarVisible(false).setClosableIfInOverlay(false));
}

ToolWidget *UserLoginDialogImpl::popup(ViewContext *viewContext)
{
    Profile *profile = viewContext->profile();
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            profile->profileName(), QString::fromLatin1(InMainWidget));
    return ToolWidget::popup(
        [=] { return new UserLoginDialogImpl(profile, viewContext->network(), viewContext->appContext()); },
        viewContext->hostForToolWidget(), key);
}

ToolWidget *UserLoginDialogImpl::findInMainWidget(ViewContext *viewContext)
{
    // The same signature text as popup's, so the same key.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName(), QString::fromLatin1(InMainWidget));
    return ToolWidget::find(key);
}

bool UserLoginDialogImpl::isOpen(ViewContext *viewContext)
{
    return findInMainWidget(viewContext) != nullptr;
}

void UserLoginDialogImpl::setCentralWidget(QWidget *page)
{
    ++m_pageGeneration;
    if (m_page) {
        // The old page's own requests are void from now on.
        m_page->disconnect(this);
        delete m_page.data();
    }
    m_page = page;
    page->setParent(this);
    // Whoever focuses the dialog (its window, its overlay) reaches the page's field.
    setFocusProxy(page);
    delete layout();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page, 0, Qt::AlignCenter);
    page->show();
}

template<typename Signal, typename Sender>
void UserLoginDialogImpl::connectPageRequest(Sender *page, Signal signal, void (UserLoginDialogImpl::*change)())
{
    // Queued: the page that asks is deleted by the change, after its emission returned.
    connect(
        page, signal, this,
        [this, change, generation = m_pageGeneration] {
            if (generation == m_pageGeneration)
                (this->*change)();
        },
        Qt::QueuedConnection);
}

void UserLoginDialogImpl::setLoginForm()
{
    if (qobject_cast<UserLoginForm *>(m_page))
        return;
    auto *form = new UserLoginForm(m_profile, m_network, m_appContext, this);
    setCentralWidget(form);
    connectPageRequest(form, &UserLoginForm::userSelfRegistrationRequested,
                       &UserLoginDialogImpl::setUserSelfRegistrationWizard);
    setWindowTitle(QString());
}

void UserLoginDialogImpl::setLoginProgressWidget()
{
    if (qobject_cast<UserLoginProgressWidget *>(m_page))
        return;
    auto *progress = new UserLoginProgressWidget(m_profile, m_network, this);
    setCentralWidget(progress);
    connectPageRequest(progress, &UserLoginProgressWidget::cancel, &UserLoginDialogImpl::setLoginForm);
    setWindowTitle(Msg::logging_in());
}

void UserLoginDialogImpl::setUserSelfRegistrationWizard()
{
    if (qobject_cast<UserSelfRegistrationWizard *>(m_page))
        return;
    UserSelfRegistrationWizard *wizard = UserSelfRegistrationWizard::createImpl(m_profile, this);
    setCentralWidget(wizard);
    // However the wizard ends, a new form follows, filled from the settings.
    connectPageRequest(wizard, &QObject::destroyed, &UserLoginDialogImpl::setLoginForm);
    setWindowTitle(Msg::self_registration());
}

void UserLoginDialogImpl::onNetworkStateChanged()
{
    if (!m_network)
        return;
    switch (m_network->networkState().value()) {
    case NetworkState::ServerUnreachable:
    case NetworkState::Connecting:
    case NetworkState::Authenticating:
        setLoginProgressWidget();
        break;
    case NetworkState::LoggedIn:
        deleteLater();
        break;
    case NetworkState::Offline:
    case NetworkState::LoggingOut:
        break;
    }
}

} // namespace user_login_dialog_impl
