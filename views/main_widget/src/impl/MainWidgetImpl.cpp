/*
 * Builds and tears down everything a profile needs on screen: the locked database, the engine and
 * model on top of it, the controller, the view context and the services that hang on it. Creation
 * goes bottom up, and the destructor goes the other way. The visible content is a scheme widget
 * that a delayed timer creates and later swaps when the view mode or the width calls for another
 * type. Changed login settings either replace the whole widget or only force a new login.
 */
#include "impl/MainWidgetImpl.h"

#include "impl/AutoLoginer.h"
#include "impl/ControllerNeedsImpl.h"
#include "impl/CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher.h"
#include "impl/MainWidgetNetworkMessageHandler.h"
#include "impl/MyUserForcedToChangeItsPasswordPropertyWatcher.h"
#include "impl/VoIpDeviceTokenHandler.h"
#include "impl/Msg.h"
#include "impl/StorageFailureNoticeWidget.h"
#include "impl/cache_folder/DataBaseDirDeleter.h"
#include "impl/cache_folder/DatabaseFileLocker.h"

#include "AppContext.h"
#include "CallManager.h"
#include "CallWizardInstaller.h"
#include "CameraSnapshotMaker.h"
#include "Controller.h"
#include "CoreActionsImpl.h"
#include "Engine.h"
#include "IdleManager.h"
#include "IncomingCallWizardOpener.h"
#include "Model.h"
#include "NavigationHistory.h"
#include "Network.h"
#include "NotificationPlayer.h"
#include "OmbrixServerHealthWatcher.h"
#include "OverallMenuMaker.h"
#include "RequestWatcher.h"
#include "RequestWatcherOverlay.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "UiSchemeWidget.h"
#include "User.h"
#include "UserEngine.h"
#include "UserLoginDialog.h"
#include "VideoStreamer.h"
#include "ViewContext.h"
#include "VoipConfigurator.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "misc/DataLayerException.h"
#include "misc/NetworkTrafficStatistician.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimer.h"
#include "typography/FontUtil.h"
#include "udp/UdpActiveObject.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace main_widget_impl {

namespace {
// A received camera snapshot of a user stays this long.
constexpr qint64 kCameraSnapshotTimeoutMs = 70000;
// Wait before the scheme widget is checked, so that a series of resize events does not rebuild it
// at each step.
constexpr int kEnsureUiSchemeWidgetDelayMs = 500;
// In mobile view mode, widths below this get the carousel scheme.
constexpr int kMobileWidthLimitDip = 800;
} // namespace

MainWidgetImpl *MainWidgetImpl::create(Profile *profile, Network *network, AppContext *appContext, QWidget *parent)
{
    // The lock is taken before the database is opened, and the unique pointer gives it up again on
    // both failure paths below.
    auto locker = std::make_unique<DatabaseFileLocker>(DatabaseKey::fromProfile(profile), nullptr);
    const QString path = locker->obtainDataBaseFilePathName();
    if (path.isNull())
        return nullptr;
    Storage *storage = nullptr;
    try {
        storage = new StorageImpl(path, nullptr);
    } catch (const DataLayerException &e) {
        qCritical().noquote() << "Cannot open the local database" << path << ":" << e.what();
        return nullptr;
    }
    // Ownership of the lock holder passes to the constructor, which makes the widget its parent.
    return new MainWidgetImpl(profile, network, appContext, locker.release(), storage, parent);
}

MainWidgetImpl::MainWidgetImpl(Profile *profile, Network *network, AppContext *appContext,
                               DatabaseFileLocker *locker, Storage *storage, QWidget *parent)
    : MainWidget(parent)
{
    // Connected before the view context exists, so the watcher slot has to check for a null
    // context.
    connect(network, &Network::requestWatcherCreated, this, &MainWidgetImpl::onRequestWatcherCreated);
    connect(network, &Network::showLoginDialogRequested, this, &MainWidgetImpl::onShowLoginDialogRequested);

    // The lock holder is the first child, so the lock goes first at teardown; the storage
    // cache follows and closes the database.
    m_locker = locker;
    locker->setParent(this);
    // Copied now because the destructor needs the path after the storage is gone.
    m_databaseFilePathName = storage->databaseFilePathName();
    m_storage = StorageCache::createImpl(storage, this);

    const QString userName = LoginConfig::getFrom(profile).userName();
    // Needs the storage cache set just above, as the engine is built on it.
    m_engine = createEngine(profile, network->myUserId());
    auto *model = new Model(userName, ModelConfig(kCameraSnapshotTimeoutMs), m_engine, network);
    auto *controllerNeeds = new ControllerNeedsImpl(model, network, profile, this);
    Controller *controller = Controller::createInstance(controllerNeeds);
    // The controller takes the needs object in its constructor, so the needs object must exist
    // first and gets the widget as a temporary parent. Moved under the controller, it is no longer
    // among the widget's children, which the destructor deletes while the controller is still
    // alive.
    controllerNeeds->setParent(controller);

    // One statistician adds up both transports: TCP bytes reported by the network and UDP bytes
    // reported by the active object created here.
    auto *statistician = new NetworkTrafficStatistician(this);
    connect(network, &Network::tcpBytesSent, statistician, &NetworkTrafficStatistician::onTcpBytesSent);
    connect(network, &Network::tcpBytesReceived, statistician, &NetworkTrafficStatistician::onTcpBytesReceived);
    UdpActiveObject *udp = network->createUdpActiveObject(statistician);
    connect(udp, &UdpActiveObject::udpBytesSent, statistician, &NetworkTrafficStatistician::onUdpBytesSent);
    connect(udp, &UdpActiveObject::udpBytesReceived, statistician, &NetworkTrafficStatistician::onUdpBytesReceived);

    m_viewContext = new ViewContext(profile, model, controller, network, statistician, this, appContext);
    auto *menuMaker = new OverallMenuMaker(m_viewContext, this);
    auto *coreActions = new CoreActionsImpl(m_viewContext, this);
    // Second step of the set-up: the menu maker and the core actions need the view context in
    // their constructors, so it can receive them only afterwards.
    m_viewContext->init(coreActions, menuMaker);

    // The services from here on take the view context, so they must come after its init. Those
    // created with a bare new are held only by their parent, this widget.
    CallManager::instance(m_viewContext);
    CallWizardInstaller::install();
    new IncomingCallWizardOpener(m_viewContext, this);
    VoipConfigurator::createImpl(m_viewContext->voipHandler(), m_viewContext, this);

    connect(profile, &Profile::profileUpdated, this, &MainWidgetImpl::onProfileUpdated);
    connect(profile, &Profile::activeChanged, this, &MainWidgetImpl::onProfileActiveChanged);
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this, &MainWidgetImpl::onConfigUpdated);

    NotificationPlayer::instance(m_viewContext);
    new MainWidgetNetworkMessageHandler(m_viewContext, this);
    new MyUserForcedToChangeItsPasswordPropertyWatcher(m_viewContext, this);
    new CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher(m_viewContext, this);
    new IdleManager(m_viewContext, this);
    OmbrixServerHealthWatcher::instance(m_viewContext);
    new CameraSnapshotMaker(m_viewContext, this);
    new VideoStreamer(m_viewContext, this);

    // Comes after the message handler has subscribed to the network, so that the replies to this
    // login find it listening.
    AutoLoginer::loginLater(profile, network);
    new VoIpDeviceTokenHandler(network, this);

    m_storageFailureNotice =
        new StorageFailureNoticeWidget(m_viewContext, QFileInfo(m_databaseFilePathName).absolutePath(), this);

    m_ensureUiSchemeWidgetTimer = new GreenTimer(this);
    m_ensureUiSchemeWidgetTimer->setSingleShot(true);
    connect(m_ensureUiSchemeWidgetTimer, &GreenTimer::timeout, this, &MainWidgetImpl::ensureUiSchemeWidget);

    connect(m_viewContext, &ViewContext::showLoginDialogRequested, this, &MainWidgetImpl::onShowLoginDialogRequested);
    // The answer goes back through the pointer, which works only because the slot runs directly,
    // before the emit returns.
    connect(m_viewContext, &ViewContext::isMainWidgetInitializedRequested, this,
            [this](bool *out) { *out = m_isInitialized; });
    connect(m_viewContext, &ViewContext::showRoomWidgetRequested, this,
            [this] { emit setAsCurrentWidgetInCentralTabWidgetRequested(this); });
    connect(m_viewContext, &ViewContext::setBannerWidgetRequested, this, &MainWidgetImpl::setBannerWidget);
    // Queued, so the network state is examined after the requester has returned, not in the middle
    // of its call.
    connect(
        appContext, &AppContext::loginRequested, this,
        [this](const QString &profileName) {
            // The request names one profile; widgets of other profiles ignore it.
            if (profileName != m_viewContext->profile()->profileName())
                return;
            // A login already under way with the stored settings (the automatic one at
            // start) is the one asked for; changed settings have logged the network out.
            // An open login dialog answers the request with its form.
            Network *network = m_viewContext->network();
            if (AutoLoginer::isLoginUnderWay(network->networkState()) || UserLoginDialog::isOpen(m_viewContext))
                return;
            network->login();
        },
        Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &MainWidgetImpl::onApplicationStateChanged);

    ensureUiSchemeWidgetLater();
}

MainWidgetImpl::~MainWidgetImpl()
{
    // Sent while the view context and all services still exist, so receivers can still use them.
    emit isAboutToBeDestroyed(this);
    // Stays raised for the rest of the teardown, unlike in a scheme change, where it is lowered
    // again.
    m_viewContext->setUiSchemeWidgetAboutToBeDestroyed(true);
    delete m_uiSchemeWidget.data();
    // Torn down from the top: the views and services first, then the view context with
    // the controller, the model and the network (so nothing reaches the engine while it
    // goes); the model takes the engine with it, and the engine the storage cache
    // (snapshot saved, database closed). The lock holder goes last, so that the lock is
    // released only once the database is closed.
    QList<QPointer<QObject>> children;
    // Prepending reverses the order: children created as A, B, C are deleted as C, B, A. A
    // separate list is needed because each deletion changes the widget's own child list.
    for (QObject *child : this->children()) {
        if (child != m_viewContext && child != m_engine && child != m_locker)
            children.prepend(child);
    }
    for (const QPointer<QObject> &child : children)
        delete child.data(); // one may have taken another with it

    delete m_viewContext;
    // The engine and the storage cache went with the view context, so these pointers must not be
    // used any more.
    m_engine = nullptr;
    m_storage = nullptr;
    delete m_locker;
    // Started after the lock holder is gone and the database is closed. The deleter has no parent,
    // so it does not depend on this widget.
    if (m_isLocalStorageCleanupRequested)
        (new DataBaseDirDeleter(QFileInfo(m_databaseFilePathName).absolutePath()))->start();
}

Engine *MainWidgetImpl::createEngine(Profile *profile, qint64 myUserId)
{
    Engine *engine = Engine::createImpl(m_storage, this, Engine::Side::Client);
    // An id of -1 means that no user is known yet, so there is no record to prepare.
    if (myUserId == -1)
        return engine;
    // Makes sure that the own user can be looked up by id even in a fresh database. An existing
    // record is left untouched.
    if (engine->userEngine()->findUserByUserId(myUserId).isNull()) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        engine->userEngine()->createUser(User(myUserId, LoginConfig::getFrom(profile).userName(), QString(),
                                              UserStatus::Active, false, UserProperties(), now, now));
    }
    return engine;
}

QMenuBar *MainWidgetImpl::createMenuBar(QWidget *parent)
{
    return OverallMenuMaker::createMainWidgetMenuBar(m_viewContext, parent);
}

void MainWidgetImpl::closeAndCleanupLocalStorage()
{
    // Set before the signal, because its receivers may destroy this widget and the destructor is
    // what reads the flag.
    m_isLocalStorageCleanupRequested = true;
    emit replaceWithWelcomeWidgetRequested(this);
}

void MainWidgetImpl::clearStorageCache()
{
    m_storage->clearCache();
}

UiSchemeType MainWidgetImpl::suitableUiSchemeType() const
{
    const ViewMode viewMode = GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode;
    switch (viewMode.value()) {
    case ViewMode::Single:
        return UiSchemeType::Single;
    case ViewMode::Split:
        return UiSchemeType::Split;
    case ViewMode::Mobile:
        // With one logical pixel per unit, a width of 799 gives the carousel and 800 the single
        // scheme.
        return width() < DpiInfo(this).dipToLogicalX(kMobileWidthLimitDip) ? UiSchemeType::Carousel
                                                                            : UiSchemeType::Single;
    }
    // Reached only by a view mode without a case above; the single scheme is the fallback.
    qCritical().noquote() << "Unhandled case:" << viewMode.name();
    return UiSchemeType::Single;
}

void MainWidgetImpl::ensureUiSchemeWidgetLater()
{
    // Construction, resizes and view mode changes share this one timer, so they do not queue a
    // check apiece.
    m_ensureUiSchemeWidgetTimer->start(kEnsureUiSchemeWidgetDelayMs);
}

void MainWidgetImpl::ensureUiSchemeWidget()
{
    const UiSchemeType type = suitableUiSchemeType();
    // True on the first run, when there is no widget yet, and later only if the wanted type has
    // changed. An ordinary resize therefore keeps the current widget and its state.
    if (!m_uiSchemeWidget || m_uiSchemeWidget->uiSchemeType() != type) {
        if (m_uiSchemeWidget) {
            // The flag is up exactly while the old widget is being destroyed, and down again
            // before its successor is built.
            m_viewContext->setUiSchemeWidgetAboutToBeDestroyed(true);
            delete m_uiSchemeWidget.data();
            m_viewContext->setUiSchemeWidgetAboutToBeDestroyed(false);
        }
        // Steps recorded under the previous scheme are not carried over to the new one.
        m_viewContext->model()->navigationHistory()->clear();
        m_uiSchemeWidget = UiSchemeWidget::createInstance(type, m_viewContext, this);
        // Has to be set for each new widget, since the former proxy was deleted with the old
        // scheme.
        setFocusProxy(m_uiSchemeWidget);
        m_uiSchemeWidget->setGeometry(0, 0, width(), height());
        // Put below its siblings, so that other children of this widget stay visible on top of it.
        m_uiSchemeWidget->lower();
        m_uiSchemeWidget->show();
        m_uiSchemeWidget->setFocus(Qt::OtherFocusReason);
    }
    relayout();
    // Happens once in the widget's life; later scheme changes do not announce it again. The flag
    // is set first, so a listener asking for the state gets true, and the signals wait for the
    // event loop so that this call can finish.
    if (!m_isInitialized) {
        m_isInitialized = true;
        QTimer::singleShot(0, this, [this] {
            emit m_viewContext->mainWidgetInitialized();
            emit m_viewContext->appContext()->mainWidgetInitialized(m_viewContext);
        });
    }
}

void MainWidgetImpl::relayout()
{
    // A widget accepts no second layout while it has one. Deleting the layout leaves the widgets
    // in it alive, so they can be added again, from top to bottom: notice, banner, scheme.
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (m_storageFailureNotice)
        box->addWidget(m_storageFailureNotice, 0);
    if (m_bannerWidget)
        box->addWidget(m_bannerWidget, 0);
    // Only the scheme stretches: in a height of 600, with a banner 40 high and the notice hidden,
    // it gets 560.
    if (m_uiSchemeWidget)
        box->addWidget(m_uiSchemeWidget, 1);
}

void MainWidgetImpl::setBannerWidget(QWidget *bannerWidget)
{
    // Passing the current banner again must not delete it. A different one replaces and deletes
    // the old, and null just removes it.
    if (bannerWidget != m_bannerWidget) {
        delete m_bannerWidget.data();
        m_bannerWidget = bannerWidget;
        if (bannerWidget)
            bannerWidget->setParent(this);
    }
    relayout();
}

void MainWidgetImpl::paintEvent(QPaintEvent *event)
{
    MainWidget::paintEvent(event);
    // The loading text shows only until the first scheme widget exists.
    if (m_uiSchemeWidget)
        return;
    QPainter painter(this);
    QFont font = painter.font();
    FontUtil::stepFontSize(3, &font, this);
    painter.setFont(font);
    painter.setPen(MPalette::instance(this)->text(1));
    painter.drawText(rect(), Qt::AlignCenter, Msg::loading() + QChar(0x2026));
}

void MainWidgetImpl::resizeEvent(QResizeEvent *event)
{
    MainWidget::resizeEvent(event);
    // In mobile mode a new width may cross the limit and need the other scheme.
    ensureUiSchemeWidgetLater();
}

void MainWidgetImpl::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    if (GeneralConfig::getFrom(event.oldConfigSections()).m_viewMode
        != GeneralConfig::getFrom(event.newConfigSections()).m_viewMode) {
        ensureUiSchemeWidgetLater();
    }
}

void MainWidgetImpl::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const LoginConfig &oldLogin = LoginConfig::getFrom(event.oldConfigSections());
    const LoginConfig &newLogin = LoginConfig::getFrom(event.newConfigSections());
    // Another host, port or user name means other data, so the widget is not adapted but replaced
    // as a whole.
    if (!oldLogin.isSameHostPortUserName(newLogin)) {
        m_viewContext->network()->logout();
        emit recreateRequested(this);
        // Deferred so that the widget outlives this slot and the receivers of the signal. Tied to
        // the widget, the call is dropped if a receiver has deleted it already.
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    } else if (oldLogin.password() != newLogin.password()) {
        // A new password alone keeps the widget and its data; the old session ends and the user
        // logs in again.
        m_viewContext->network()->logout();
        m_viewContext->showLoginDialog();
    }
}

void MainWidgetImpl::onProfileActiveChanged()
{
    Profile *profile = m_viewContext->profile();
    // Deactivating logs out in any case, while activating logs in only if automatic login is
    // enabled.
    if (!profile->isActive())
        m_viewContext->network()->logout();
    else if (LoginConfig::getFrom(profile).isAutoLoginEnabled())
        m_viewContext->network()->login();
}

void MainWidgetImpl::onRequestWatcherCreated(RequestWatcher *requestWatcher)
{
    // The null check covers requests made during construction. Requests sent before login, or
    // without a context, get no overlay.
    if (m_viewContext && m_viewContext->network()->isLoggedIn() && requestWatcher->context())
        RequestWatcherOverlay::start(m_viewContext, requestWatcher);
}

void MainWidgetImpl::onShowLoginDialogRequested()
{
    UserLoginDialog::popup(m_viewContext);
}

void MainWidgetImpl::onApplicationStateChanged(Qt::ApplicationState state)
{
    m_viewContext->network()->onApplicationStateChanged(state);
    // A suspended application may be ended by the system without further notice, so unsaved cache
    // content is written now.
    if (state == Qt::ApplicationSuspended)
        m_storage->saveCache();
}

} // namespace main_widget_impl
