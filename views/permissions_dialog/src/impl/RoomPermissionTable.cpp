/*
 * Shows room permissions as a grid with a row per permission and one to three columns: all rooms,
 * one room, and one user in that room. loadControls() fills the columns from the engine, giving
 * each a chain that starts with the basic permissions and ends with the layer the column edits. An
 * edit sends the whole set of that column to the server and then loads the controls again.
 * Watchers call the same loading function when data changes, and two more lock the columns by the
 * current user's own permissions.
 */
#include "impl/RoomPermissionTable.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPermissionsChain.h"
#include "ServerPropertyEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "impl/Msg.h"
#include "impl/PermissionStateSwitch.h"
#include "impl/PermissionTitleWidget.h"
#include "impl/RoomPermissionLevel.h"
#include "impl/RoomPermissionTableHeader.h"
#include "impl/RoomPermissionTableHeaderImpl.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"
#include "widgets/label/MLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <initializer_list>

namespace permissions_dialog_impl {

namespace csp = client_server_protocol;

namespace {

using Key = RoomPermissionKey;

// The title is a function, so Msg is called when the table is built and not during static
// initialisation. The sections hold 8, 6, 6 and 5 keys, each of the 25 once. A key left out would
// still have its switches, as children of the table, but they would have no place in the grid.
struct Section
{
    QString (*title)();
    std::initializer_list<Key::Value> keys;
};

// Top to bottom; within a section the keys are not in the order of their values.
const Section sections[] = {
    {&Msg::inTheMainThread,
     {Key::CanSendTextMessagesInMainThread, Key::CanSendFilesIntoRoomInMainThread,
      Key::CanEditOrDeleteOwnTextMessagesInMainThread, Key::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
      Key::CanCreateIssues, Key::CanCreateMeetings, Key::CanReactToTextMessagesWithEmojiInMainThread,
      Key::UiCanSeeWhoReadTextMessageInMainThread}},
    {&Msg::inTheDiscussion,
     {Key::CanSendTextMessagesInDiscussion, Key::CanSendFilesIntoRoomInDiscussion,
      Key::CanEditOrDeleteOwnTextMessagesInDiscussion, Key::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
      Key::CanReactToTextMessagesWithEmojiInDiscussion, Key::UiCanSeeWhoReadTextMessageInDiscussion}},
    {&Msg::intercom,
     {Key::CanUseIntercom, Key::CanIntercomListen, Key::CanIntercomTalk, Key::CanIntercomWatchVideo,
      Key::CanIntercomStreamVideo, Key::CanRecordMeetings}},
    {&Msg::misc,
     {Key::CanChangePropertiesOfUnrelatedIssues, Key::CanShareScreen, Key::CanSendNudge, Key::UiCanSeeRoomSidebar,
      Key::UiCanSeeUserPresenceStatuses}},
};

constexpr int SectionBold = 700;
constexpr int SectionTitleLevel = 3;

} // namespace

// Without ids the table has the any-room column only.
RoomPermissionTable::RoomPermissionTable(RoomType roomType, ViewContext *viewContext, QWidget *parent)
    : RoomPermissionTable(roomType, -1, -1, viewContext, parent)
{
}

RoomPermissionTable::RoomPermissionTable(RoomType roomType, qint64 userId, qint64 roomId, ViewContext *viewContext,
                                         QWidget *parent)
    : QWidget(parent), m_roomType(roomType), m_userId(userId), m_roomId(roomId), m_viewContext(viewContext)
{
    Engine *engine = viewContext->model()->engine();
    m_anyRoom = new RoomPermissionLevel(this, this);
    // The individual column needs both ids, so it exists only together with the specific-room
    // column. A user id without a room id adds no column. loadControls() and addPermission() rely
    // on this.
    if (roomId != -1) {
        m_specificRoom = new RoomPermissionLevel(this, this);
        if (userId != -1)
            m_individual = new RoomPermissionLevel(this, this);
    }
    // The levels have to exist by now, but the grid need not: loadControls() sets chains and does
    // not touch the layout.
    loadControls();

    // Both types are watched whatever the room type is. A private table reads the private set for
    // its first column, while the other two columns are based on the public set.
    for (const ServerPropertyType type :
         {ServerPropertyType::BasicPrivateRoomPermissions, ServerPropertyType::BasicPublicRoomPermissions}) {
        auto *watcher = new ServerPropertyWatcher(type, engine, this);
        connect(watcher, &ServerPropertyWatcher::serverPropertyChanged, this, &RoomPermissionTable::loadControls);
    }
    auto *roomWatcher = new RoomWatcher(roomId, engine, this);
    connect(roomWatcher, &RoomWatcher::roomUpdated, this, &RoomPermissionTable::loadControls);
    auto *relationWatcher = new UserToRoomRelationWatcher(userId, roomId, engine, this);
    connect(relationWatcher, &UserToRoomRelationWatcher::userToRoomRelationUpdated, this,
            &RoomPermissionTable::loadControls);

    // Each column has its own handler because each one is saved with a different request.
    connect(m_anyRoom, &RoomPermissionLevel::editedByUser, this, &RoomPermissionTable::onCommonToAllInAnyRoomLevelEdited);
    if (m_specificRoom)
        connect(m_specificRoom, &RoomPermissionLevel::editedByUser, this,
                &RoomPermissionTable::onCommonToAllInSpecificPublicRoomLevelEdited);
    if (m_individual)
        connect(m_individual, &RoomPermissionLevel::editedByUser, this,
                &RoomPermissionTable::onIndividualInSpecificPublicRoomLevelEdited);

    const DpiInfo dpi(this);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(10), dpi.dipToLogicalX(14),
                               dpi.dipToLogicalY(10));
    m_grid->setHorizontalSpacing(dpi.dipToLogicalX(8));
    m_grid->setVerticalSpacing(dpi.dipToLogicalY(4));
    // The headers take fixed columns of row 0, and the cell above the titles stays empty. They
    // come first, since the rows that follow are appended at rowCount().
    const RoomPermissionTableHeader header(roomType, userId, roomId, viewContext);
    m_grid->addWidget(header.createCommonToAllInAnyPublicRoomHeader(this), 0, 1);
    if (m_specificRoom)
        m_grid->addWidget(header.createCommonToAllInSpecificPublicRoomHeader(this), 0, 2);
    if (m_individual)
        m_grid->addWidget(header.createIndividualInSpecificPublicRoomHeader(this), 0, 3);
    for (const Section &section : sections) {
        addSectionTitle(section.title());
        for (const Key::Value key : section.keys)
            addPermission(key);
    }
    // Rows are counted from 0, so after the header, 4 section titles and 25 permissions rowCount()
    // is 30. Row 30 is empty and takes the spare height, which keeps the rows above together at
    // the top.
    m_grid->setRowStretch(m_grid->rowCount(), 1);
    // The title column counts as one, so 4 columns mean three levels. Of the stretch, the titles
    // get 4 of 7 parts with three levels, 10 of 16 with two and 4 of 6 with one.
    const QList<int> stretches = m_grid->columnCount() == 4   ? QList<int>{4, 1, 1, 1}
                                 : m_grid->columnCount() == 3 ? QList<int>{10, 3, 3}
                                                              : QList<int>{4, 2};
    for (int column = 0; column < stretches.size(); ++column)
        m_grid->setColumnStretch(column, stretches[column]);

    // Locking depends on the user who is logged in, not on m_userId, whose permissions are shown.
    const qint64 me = viewContext->model()->myUserId();
    auto *adminWatcher = new AdminActionPermissionWatcher(me, engine, this);
    const auto applyAdmin = [this, adminWatcher] { m_anyRoom->setReadOnly(adminWatcher->permission().isDenied()); };
    connect(adminWatcher, &PermissionWatcher::changed, this, applyAdmin);
    // The signal reports later changes only, so the present state is applied once by hand.
    applyAdmin();
    if (m_specificRoom) {
        auto *moderateWatcher = new ModeratePublicRoomPermissionWatcher(roomId, me, engine, this);
        // One permission governs both room columns, so they are locked and unlocked together. The
        // any-room column follows the admin permission above instead.
        const auto applyModerate = [this, moderateWatcher] {
            const bool readOnly = moderateWatcher->permission().isDenied();
            m_specificRoom->setReadOnly(readOnly);
            if (m_individual)
                m_individual->setReadOnly(readOnly);
        };
        connect(moderateWatcher, &PermissionWatcher::changed, this, applyModerate);
        applyModerate();
    }
}

// Appends a heading row. The margins of the inner layout, 12 above and 4 below, set the section
// apart from the one before it and keep it close to its own rows.
void RoomPermissionTable::addSectionTitle(const QString &text)
{
    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, dpi.dipToLogicalY(12), 0, dpi.dipToLogicalY(4));
    auto *title = new TitleLabel(SectionTitleLevel, text, this);
    // font() gives a reference to the label's constant font, so the weight is changed on a copy
    // that is then set.
    QFont font = title->font();
    font.setWeight(QFont::Weight(SectionBold));
    title->setFont(font);
    row->addWidget(title, 1, Qt::AlignVCenter);
    // The column span of -1 stretches the heading to the right edge, however many columns there
    // are.
    m_grid->addLayout(row, m_grid->rowCount(), 0, 1, -1);
}

void RoomPermissionTable::addPermission(const RoomPermissionKey &key)
{
    // The row is read once, before anything is added: adding the title raises rowCount(), and the
    // switches would otherwise land one row lower.
    const int row = m_grid->rowCount();
    m_grid->addWidget(new PermissionTitleWidget(key, this), row, 0, Qt::AlignVCenter);
    int column = 1;
    // A missing level uses up no column. As the individual level never comes without the specific
    // one, the switches still stand under their headers in columns 1, 2 and 3.
    for (RoomPermissionLevel *level : {m_anyRoom, m_specificRoom, m_individual}) {
        if (level)
            m_grid->addWidget(level->find(key), row, column++, Qt::AlignCenter);
    }
}

// Rebuilds the chain of each existing column from the engine's current data. In each chain the
// layer appended last is the one the column edits, and only that layer passes through shown() of
// the object that sends the column's edits; the layers below it are the engine's values as they
// are.
void RoomPermissionTable::loadControls()
{
    Engine *engine = m_viewContext->model()->engine();
    ServerPropertyEngine *properties = engine->serverPropertyEngine();
    const RoomPermissions basicPublic = properties->basicPublicRoomPermissions();
    const RoomPermissions basic =
        m_roomType == RoomType::Private ? properties->basicPrivateRoomPermissions() : basicPublic;
    RoomPermissionsChain anyRoom;
    anyRoom.append(m_anyRoomSent.shown(basic), false);
    m_anyRoom->setRoomPermissionsChain(anyRoom);
    // The individual column cannot exist without this one, so nothing is left to load.
    if (!m_specificRoom)
        return;
    const RoomPermissions specific =
        engine->roomEngine()->findRoomByRoomId(m_roomId).properties().specificRoomPermissions();
    RoomPermissionsChain specificRoom;
    // The base is the public set even if m_roomType is Private; only the first column follows the
    // room type.
    specificRoom.append(basicPublic, false);
    specificRoom.append(m_specificRoomSent.shown(specific), true);
    m_specificRoom->setRoomPermissionsChain(specificRoom);
    if (!m_individual)
        return;
    const RoomPermissions personal = engine->userToRoomRelationEngine()
                                         ->findUserToRoomRelationByUserIdAndRoomId(m_userId, m_roomId)
                                         .properties()
                                         .personalRoomPermissions();
    // Three layers, from general to personal: all public rooms, this room, this user in this room.
    // The order matters, since toRoomPermissions() reads back the top layer and that is what gets
    // saved as personal permissions.
    RoomPermissionsChain individual;
    individual.append(basicPublic, false);
    individual.append(specific, true);
    individual.append(m_individualSent.shown(personal), false);
    m_individual->setRoomPermissionsChain(individual);
}

void RoomPermissionTable::onCommonToAllInAnyRoomLevelEdited()
{
    // Takes the selections before loadControls() below replaces the chains they are read from. The
    // set covers all 25 keys, not just the one edited.
    const RoomPermissions permissions = m_anyRoom->toRoomPermissions();
    const int requestId = csp::Request::nextRequestId();
    const auto reload = [this] { loadControls(); };
    // The two branches differ only in the request type; private and public basics are stored as
    // separate server properties.
    if (m_roomType == RoomType::Private)
        m_anyRoomSent.send(csp::SetBasicPrivateRoomPermissionsRequest(requestId, permissions), permissions,
                           m_viewContext, this, reload);
    else
        m_anyRoomSent.send(csp::SetBasicPublicRoomPermissionsRequest(requestId, permissions), permissions,
                           m_viewContext, this, reload);
    loadControls();
}

void RoomPermissionTable::onCommonToAllInSpecificPublicRoomLevelEdited()
{
    // Only the room's own layer is sent; the basic permissions beneath it are not part of the
    // result.
    const RoomPermissions permissions = m_specificRoom->toRoomPermissions();
    m_specificRoomSent.send(csp::SetSpecificRoomPermissionsRequest(csp::Request::nextRequestId(), m_roomId, permissions),
                            permissions, m_viewContext, this, [this] { loadControls(); });
    loadControls();
}

void RoomPermissionTable::onIndividualInSpecificPublicRoomLevelEdited()
{
    const RoomPermissions permissions = m_individual->toRoomPermissions();
    // The same permissions go into the request and to m_individualSent, whose shown() supplies the
    // top layer when the controls are loaded again. The reload is also handed over as a callback,
    // with this table as its context.
    m_individualSent.send(
        csp::SetPersonalRoomPermissionsRequest(csp::Request::nextRequestId(), m_userId, m_roomId, permissions),
        permissions, m_viewContext, this, [this] { loadControls(); });
    loadControls();
}

} // namespace permissions_dialog_impl
