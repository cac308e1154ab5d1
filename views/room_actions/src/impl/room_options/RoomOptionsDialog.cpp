/*
 * Stacks the three toggles in one window titled with the room's name and id. Each toggle reads and
 * sends its own setting, so the dialog has no save step and keeps no values itself.
 */
#include "impl/room_options/RoomOptionsDialog.h"

#include "impl/Msg.h"
#include "impl/room_options/AutoAddNewUsersToRoomToggle.h"
#include "impl/room_options/CanUsersSelfAddToRoomToggle.h"
#include "impl/room_options/CanUsersSelfRemoveFromRoomToggle.h"

#include "EntityAccents.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

namespace room_actions_impl {

RoomOptionsDialog::RoomOptionsDialog(qint64 roomId, ViewContext *viewContext)
    : QWidget(nullptr)
    , m_autoAddNewUsersToRoomToggle(new AutoAddNewUsersToRoomToggle(roomId, viewContext, this))
    , m_canUsersSelfAddToRoomToggle(new CanUsersSelfAddToRoomToggle(roomId, viewContext, this))
    , m_canUsersSelfRemoveFromRoomToggle(new CanUsersSelfRemoveFromRoomToggle(roomId, viewContext, this))
{
    // For a room shown as "Design" with id 7, "Design #7" goes into the title's placeholder.
    setWindowTitle(Msg::roomPropertiesTitle().arg(viewContext->model()->roomDisplayName(roomId)
                                                  + QStringLiteral(" #") + QString::number(roomId)));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_autoAddNewUsersToRoomToggle);
    layout->addWidget(m_canUsersSelfAddToRoomToggle);
    layout->addWidget(m_canUsersSelfRemoveFromRoomToggle);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomId, this);
}

void RoomOptionsDialog::popup(qint64 roomId, ViewContext *viewContext)
{
    // User and room become part of the key's name, for example "[5:7]" for user 5 and room 7, so
    // another room gets a dialog of its own. Q_FUNC_INFO has to stay outside the lambda, since
    // inside it would name the lambda.
    const QString name = StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO))
        + QStringLiteral("[%1:%2]").arg(viewContext->model()->myUserId()).arg(roomId);
    ToolWidget::popup([roomId, viewContext] { return new RoomOptionsDialog(roomId, viewContext); },
                      viewContext->hostForToolWidget(), ToolWidgetKey(name, viewContext->profile()->profileName()));
}

} // namespace room_actions_impl
