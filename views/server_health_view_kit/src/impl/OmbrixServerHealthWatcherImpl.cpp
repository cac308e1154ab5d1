/*
 * Connects a profile's login to the low-disk-space warning. Construction, a login and news of the
 * profile's own user all lead to onUserLogin, which sends a health request if the user is a
 * logged-in administrator. The response arrives as a network message and must pass the reminder
 * time, the validity of its figures and the threshold before the dialog opens. Closing the dialog
 * stores the next reminder time in the UI preferences, where later responses look it up, so the
 * delay outlasts the watcher itself.
 */
#include "impl/OmbrixServerHealthWatcherImpl.h"

#include "impl/OmbrixServerLowDiskSpaceWarningDialog.h"

#include "Model.h"
#include "ModelEvent.h"
#include "Network.h"
#include "OmbrixServerHealth.h"
#include "User.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "prime/StringUtil.h"
#include "widgets/window/UiPrefs.h"

#include <QDateTime>
#include <QDebug>

#include <atomic>

namespace csp = client_server_protocol;

namespace server_health_view_kit_impl {

namespace {

// At most this share of the total, in percent, counts as low.
constexpr qint64 LowDiskSpacePercent = 15;

// One source for the whole process, shared by the watchers of all profiles; atomic, so that
// replacing it does not race with a reader on another thread.
std::atomic<OmbrixServerHealthWatcherImpl::UtcSource> s_utcSource{nullptr};

// The group is per profile, so putting the warning off in one profile leaves the others alone.
// Reading and writing both go through here and thus meet the same entry.
UiPrefs uiPrefs(const ViewContext *viewContext)
{
    return UiPrefs(viewContext->profile()->profileName(),
                   QString::fromLatin1(OmbrixServerHealthWatcherImpl::UiPrefsSubGroup));
}

} // namespace

OmbrixServerHealthWatcherImpl::OmbrixServerHealthWatcherImpl(ViewContext *viewContext)
    : OmbrixServerHealthWatcher(viewContext)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &OmbrixServerHealthWatcherImpl::onModelEvent);
    connect(viewContext->network(), &Network::networkMessage, this, &OmbrixServerHealthWatcherImpl::onNetworkMessage);
    connect(viewContext->network(), &Network::loginStatusChanged, this,
            &OmbrixServerHealthWatcherImpl::onLoginStatusChanged);
    // The context deletes the model and the network before its children.
    connect(viewContext, &ViewContext::aboutToBeDestroyed, this, [this] {
        if (m_viewContext->model())
            m_viewContext->model()->disconnect(this);
        if (m_viewContext->network())
            m_viewContext->network()->disconnect(this);
    });
    // The login may have happened before the watcher was made, and its signal would then be
    // missed. If nobody is logged in yet, the call returns without sending.
    onUserLogin();
}

OmbrixServerHealthWatcherImpl *OmbrixServerHealthWatcherImpl::instance(ViewContext *viewContext)
{
    static const QString objectName = StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO));
    if (auto *existing =
            viewContext->findChild<OmbrixServerHealthWatcherImpl *>(objectName, Qt::FindDirectChildrenOnly))
        return existing;
    auto *watcher = new OmbrixServerHealthWatcherImpl(viewContext);
    // This name is what the search above finds on the next call. Without it every call would add
    // another watcher, each sending its own requests.
    watcher->setObjectName(objectName);
    return watcher;
}

bool OmbrixServerHealthWatcherImpl::isDiskSpaceLow(qint64 freeBytes, qint64 totalBytes)
{
    // 128 bits: neither product can overflow.
    return static_cast<__int128>(freeBytes) * 100 <= static_cast<__int128>(totalBytes) * LowDiskSpacePercent;
}

float OmbrixServerHealthWatcherImpl::freeDiskSpaceInPercent(qint64 freeBytes, qint64 totalBytes)
{
    // The total must not be zero; onNetworkMessage turns such responses away before it calls this.
    // 30 of 200 gives 3000 / 200 = 15.
    return static_cast<float>(static_cast<__int128>(freeBytes) * 100) / static_cast<float>(totalBytes);
}

qint64 OmbrixServerHealthWatcherImpl::nowInUtcMillis()
{
    if (const UtcSource source = s_utcSource.load())
        return source();
    return QDateTime::currentMSecsSinceEpoch();
}

void OmbrixServerHealthWatcherImpl::setUtcSource(UtcSource source)
{
    s_utcSource.store(source);
}

void OmbrixServerHealthWatcherImpl::onModelEvent(const ModelEvent &event)
{
    // A login seen before the own user was known sent nothing, so the check is repeated once that
    // user appears or changes its id.
    if (event.type() == ModelEventType::MyUserCreated || event.type() == ModelEventType::MyUserIdChanged)
        onUserLogin();
}

void OmbrixServerHealthWatcherImpl::onNetworkMessage(const csp::NetworkMessage &message)
{
    if (message.type() != csp::NetworkMessageType::ServerHealthResponse)
        return;
    const qint64 now = nowInUtcMillis();
    // With nothing stored the default is now itself, and as now is not less than now the warning
    // goes ahead.
    const qint64 nextNotice = uiPrefs(m_viewContext).getInt64(QString::fromLatin1(NextNoticeKey), now);
    if (now < nextNotice)
        return;
    const OmbrixServerHealth &health = static_cast<const csp::ServerHealthResponse &>(message).ombrixServerHealth();
    const qint64 totalBytes = health.totalDiskSpaceInBytes();
    if (totalBytes <= 0) {
        qWarning().noquote() << "OmbrixServerHealth::m_totalDiskSpaceInBytes is invalid: " + QString::number(totalBytes);
        return;
    }
    // -1: the server does not know it; no other negative value has a meaning either.
    const qint64 freeBytes = health.freeDiskSpaceInBytes();
    if (freeBytes < 0)
        return;
    if (!isDiskSpaceLow(freeBytes, totalBytes))
        return;
    OmbrixServerLowDiskSpaceWarningDialog *dialog =
        OmbrixServerLowDiskSpaceWarningDialog::popup(m_viewContext, freeDiskSpaceInPercent(freeBytes, totalBytes));
    if (dialog) {
        // If popup hands back a dialog that is already connected, the unique connection keeps a
        // second response from adding another call of the slot.
        connect(dialog, &OmbrixServerLowDiskSpaceWarningDialog::isAboutToClose, this,
                &OmbrixServerHealthWatcherImpl::onOmbrixServerLowDiskSpaceDialogIsAboutToClose, Qt::UniqueConnection);
    }
}

void OmbrixServerHealthWatcherImpl::onLoginStatusChanged(bool isLoggedIn)
{
    if (isLoggedIn)
        onUserLogin();
}

void OmbrixServerHealthWatcherImpl::onUserLogin()
{
    Network *network = m_viewContext->network();
    Model *model = m_viewContext->model();
    if (!network || !model || !network->isLoggedIn())
        return;
    const User myUser = model->myUser();
    if (myUser.isNull() || !myUser.isAdmin())
        return;
    network->sendToServer(csp::ServerHealthRequest(csp::Request::nextRequestId()));
}

void OmbrixServerHealthWatcherImpl::onOmbrixServerLowDiskSpaceDialogIsAboutToClose(qint64 remindIntervalInMillis)
{
    // The interval runs from the closing of the dialog, not from its opening, so a dialog left
    // open does not use up the delay.
    uiPrefs(m_viewContext).setInt64(QString::fromLatin1(NextNoticeKey), nowInUtcMillis() + remindIntervalInMillis);
}

} // namespace server_health_view_kit_impl
