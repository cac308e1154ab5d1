/*
 * Lays the permission switches out in a grid and keeps them in step with the stored permissions.
 * Data comes in through loadControls(), which reads the basic and personal levels, passes them
 * through the SentLayer of their column and sets them as chains on the switches. An edit goes the
 * other way: a level's editedByUser() leads to a slot that collects the column, sends it and loads
 * the controls again. Watchers call loadControls() when stored data changes and setReadOnly() when
 * the right to administer does.
 */
#include "impl/GlobalPermissionTable.h"

#include "Engine.h"
#include "GlobalPermissionsChain.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "core/Response.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "impl/GlobalPermissionLevel.h"
#include "impl/GlobalScopeHeaderCommonToAll.h"
#include "impl/GlobalScopeHeaderIndividual.h"
#include "impl/PermissionStateSwitch.h"
#include "impl/PermissionTitleWidget.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"

#include <QGridLayout>

namespace permissions_dialog_impl {

namespace csp = client_server_protocol;

namespace {

// Top to bottom: the meeting board comes before the task board.
const GlobalPermissionKey::Value rowOrder[] = {
    GlobalPermissionKey::CanCreatePrivateRoom,
    GlobalPermissionKey::CanCreatePublicRoom,
    GlobalPermissionKey::CanSeeOtherUsersPropertiesPersonalDetails,
    GlobalPermissionKey::CanChangePassword,
    GlobalPermissionKey::UiCanSeeMeetingBoard,
    GlobalPermissionKey::UiCanSeeTaskBoard,
    GlobalPermissionKey::CanRenewWebApiAccessToken,
};

} // namespace

// A user id of -1 means no user: m_individual stays null, and the grid has no third column.
GlobalPermissionTable::GlobalPermissionTable(ViewContext *viewContext, QWidget *parent)
    : GlobalPermissionTable(-1, viewContext, parent)
{
}

GlobalPermissionTable::GlobalPermissionTable(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent), m_userId(userId), m_viewContext(viewContext)
{
    Engine *engine = viewContext->model()->engine();
    m_commonToAll = new GlobalPermissionLevel(this);
    if (userId != -1)
        m_individual = new GlobalPermissionLevel(this);
    // The levels must exist by now, as this fills their switches. Loading is not taken for an
    // edit: a switch given a chain emits changed() but not editedByUser(), so no request goes out.
    loadControls();

    // The basic level feeds both columns: it is the whole of the first and the lower layer of the
    // second.
    auto *basicWatcher = new ServerPropertyWatcher(ServerPropertyType::BasicGlobalPermissions, engine, this);
    connect(basicWatcher, &ServerPropertyWatcher::serverPropertyChanged, this, &GlobalPermissionTable::loadControls);
    if (m_individual) {
        auto *userWatcher = new UserWatcher(userId, engine, this);
        connect(userWatcher, &UserWatcher::userUpdated, this, &GlobalPermissionTable::loadControls);
    }
    connect(m_commonToAll, &GlobalPermissionLevel::editedByUser, this,
            &GlobalPermissionTable::onCommonToAllInGlobalScopeLevelEdited);
    if (m_individual)
        connect(m_individual, &GlobalPermissionLevel::editedByUser, this,
                &GlobalPermissionTable::onIndividualInGlobalScopeLevelEdited);

    const DpiInfo dpi(this);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(10), dpi.dipToLogicalX(14),
                               dpi.dipToLogicalY(10));
    m_grid->setHorizontalSpacing(dpi.dipToLogicalX(8));
    m_grid->setVerticalSpacing(dpi.dipToLogicalY(4));
    m_grid->addWidget(new GlobalScopeHeaderCommonToAll(this), 0, 1);
    if (m_individual)
        m_grid->addWidget(new GlobalScopeHeaderIndividual(userId, viewContext, this), 0, 2);
    // Row 1 is an empty gap below the headers. Setting its height also makes it count as a row, so
    // the first permission lands in row 2.
    m_grid->setRowMinimumHeight(1, dpi.dipToLogicalY(6));
    for (const GlobalPermissionKey::Value key : rowOrder)
        addPermission(key);
    // The seven permissions fill rows 2 to 8; the empty row 9 takes the spare height and keeps
    // them at the top.
    m_grid->setRowStretch(m_grid->rowCount(), 1);
    // Stretch shares the width by ratio: the titles get 10 of 16 parts beside two columns of
    // switches, and 4 of 6 beside one.
    if (m_grid->columnCount() == 3) {
        m_grid->setColumnStretch(0, 10);
        m_grid->setColumnStretch(1, 3);
        m_grid->setColumnStretch(2, 3);
    } else {
        m_grid->setColumnStretch(0, 4);
        m_grid->setColumnStretch(1, 2);
    }

    // Asks about the user who is logged in, not about m_userId, whose permissions the table shows.
    auto *adminWatcher = new AdminActionPermissionWatcher(viewContext->model()->myUserId(), engine, this);
    connect(adminWatcher, &PermissionWatcher::changed, this,
            [this, adminWatcher] { setReadOnly(adminWatcher->permission().isDenied()); });
    // The signal reports later changes only, and new switches start editable, so the present state
    // is applied here.
    setReadOnly(adminWatcher->permission().isDenied());
}

void GlobalPermissionTable::addPermission(const GlobalPermissionKey &key)
{
    // Read once, before the title is added: each addWidget() below may extend the grid, and the
    // cells must share one row.
    const int row = m_grid->rowCount();
    m_grid->addWidget(new PermissionTitleWidget(key, this), row, 0, Qt::AlignVCenter);
    m_grid->addWidget(m_commonToAll->find(key), row, 1, Qt::AlignCenter);
    if (m_individual)
        m_grid->addWidget(m_individual->find(key), row, 2, Qt::AlignCenter);
}

void GlobalPermissionTable::setReadOnly(bool readOnly)
{
    m_commonToAll->setReadOnly(readOnly);
    if (m_individual)
        m_individual->setReadOnly(readOnly);
}

void GlobalPermissionTable::loadControls()
{
    Engine *engine = m_viewContext->model()->engine();
    const GlobalPermissions basic = engine->serverPropertyEngine()->basicGlobalPermissions();
    GlobalPermissionsChain common;
    common.append(m_commonSent.shown(basic));
    m_commonToAll->setGlobalPermissionsChain(common);
    if (!m_individual)
        return;
    const GlobalPermissions personal =
        engine->userEngine()->findUserByUserId(m_userId).properties().personalGlobalPermissions();
    GlobalPermissionsChain individual;
    // The order matters: the layer appended last is the one the switches edit. With basic Granted
    // and personal Inherited, the switch selects Inherited and inherits Granted. The lower layer
    // is the stored basic level, so a common edit still under way does not show here.
    individual.append(basic);
    individual.append(m_individualSent.shown(personal));
    m_individual->setGlobalPermissionsChain(individual);
}

void GlobalPermissionTable::onCommonToAllInGlobalScopeLevelEdited()
{
    // The edited switch already holds the new state when the signal arrives. The column has to be
    // read before loadControls() sets the chains again.
    const GlobalPermissions permissions = m_commonToAll->toGlobalPermissions();
    m_commonSent.send(csp::SetBasicGlobalPermissionsRequest(csp::Request::nextRequestId(), permissions), permissions,
                      m_viewContext, this, [this] { loadControls(); });
    loadControls();
}

void GlobalPermissionTable::onIndividualInGlobalScopeLevelEdited()
{
    const GlobalPermissions permissions = m_individual->toGlobalPermissions();
    m_individualSent.send(csp::SetPersonalGlobalPermissionsRequest(csp::Request::nextRequestId(), m_userId, permissions),
                          permissions, m_viewContext, this, [this] { loadControls(); });
    loadControls();
}

} // namespace permissions_dialog_impl
