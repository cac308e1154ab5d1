/*
 * Shows the permission tables of one pair of user id and room id as tabs, each inside a scroll
 * area. popup() is the way in: it forms a key from the ids and the profile and gives ToolWidget a
 * factory that constructs the window. A room id of -1 stands for no room and leaves the first tab
 * selected.
 */
#include "impl/PermissionsDialog.h"

#include "RoomType.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/GlobalPermissionTable.h"
#include "impl/IndividualPermissionsTab.h"
#include "impl/Msg.h"
#include "impl/RoomPermissionTable.h"
#include "prime/StringUtil.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace permissions_dialog_impl {

namespace {

// Follows the order of the addTab() calls: 0 is global, 1 private chats, 2 group chats. Moving a
// tab means changing this number too.
constexpr int GroupChatsTabIndex = 2;

} // namespace

PermissionsDialog::PermissionsDialog(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent), m_userId(userId), m_roomId(roomId)
{
    setWindowTitle(titleText());
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(new MScrollArea(new GlobalPermissionTable(userId, viewContext, this), m_tabs), Msg::globalTab());
    // Both ids are -1 here whatever the scope of the window, so this table has just its any-room
    // column.
    m_tabs->addTab(new MScrollArea(new RoomPermissionTable(RoomType::Private, -1, -1, viewContext, this), m_tabs),
                   Msg::privateChatsTab());
    m_tabs->addTab(new MScrollArea(new RoomPermissionTable(RoomType::Public, userId, roomId, viewContext, this), m_tabs),
                   Msg::groupChatsTab());
    m_tabs->addTab(new MScrollArea(new IndividualPermissionsTab(viewContext, this), m_tabs), Msg::individualTab());
    // This has to come after the addTab() calls, because QTabWidget ignores an index it does not
    // have yet.
    if (roomId != -1)
        m_tabs->setCurrentIndex(GroupChatsTabIndex);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

void PermissionsDialog::popup(qint64 userId, qint64 roomId, ViewContext *viewContext)
{
    // The ids end the name, so user 5 in room 7 gives "[5:7]" and another pair gives another key.
    const QString name = StringUtil::fullClassNameFromFullMethodName(
                             QStringLiteral("static void permissions_dialog_impl::PermissionsDialog::popup(qint64, qint64, "
                                            "ViewContext*)"))
        + QStringLiteral("[%1:%2]").arg(userId).arg(roomId);
    const ToolWidgetKey key(name, viewContext->profile()->profileName());
    QWidget *host = viewContext->hostForToolWidget();
    // The factory captures by value and so does not refer to the locals of this call.
    ToolWidget::popup([userId, roomId, viewContext, host] { return new PermissionsDialog(userId, roomId, viewContext, host); },
                      host, key);
}

QString PermissionsDialog::titleText()
{
    return Msg::permissions();
}

} // namespace permissions_dialog_impl
