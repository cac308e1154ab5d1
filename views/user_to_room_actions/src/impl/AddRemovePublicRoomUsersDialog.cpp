/*
 * Shows a user search whose results carry add, remove and profile actions for one room. popup() is
 * the way in: it hands a key and a creating function to the tool widget code. After that the
 * search widget drives the dialog, asking through a signal for the actions of each user, and the
 * slot answers by filling the list passed to it.
 */
#include "impl/AddRemovePublicRoomUsersDialog.h"

#include "impl/AddUserToPublicRoomAction.h"
#include "impl/Msg.h"
#include "impl/RemoveUserFromPublicRoomAction.h"

#include "EntityAccents.h"
#include "FindUserWidget.h"
#include "Model.h"
#include "ShowFoundUserProfileAction.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

namespace user_to_room_actions_impl {

namespace {

constexpr QSize SizeHintInDip(400, 400);

} // namespace

AddRemovePublicRoomUsersDialog::AddRemovePublicRoomUsersDialog(qint64 roomId, ViewContext *viewContext)
    : QWidget(viewContext->mainWidget())
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_findUserWidget(FindUserWidget::createImpl(viewContext, this))
{
    // Focus given to the dialog lands in the search widget.
    setFocusProxy(m_findUserWidget);
    setWindowTitle(viewContext->model()->roomDisplayName(roomId) + QStringLiteral(" - ") + Msg::addRemoveParticipants());
    // With both policies ignored the search widget's own size hint has no say, so sizeHint() below
    // decides the preferred size.
    m_findUserWidget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_findUserWidget);
    // The slot must append before the emit returns, as the sender reads the list it passed by
    // pointer; a queued call would come too late.
    connect(m_findUserWidget, &FindUserWidget::createUserActionsRequested, this,
            &AddRemovePublicRoomUsersDialog::onCreateUserActionsRequested, Qt::DirectConnection);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomId, this);
}

void AddRemovePublicRoomUsersDialog::popup(qint64 roomId, ViewContext *viewContext)
{
    // The room id and profile name are part of the key, so two rooms, or one room in two profiles,
    // get separate windows.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName(), roomId);
    ToolWidget::popup([roomId, viewContext] { return new AddRemovePublicRoomUsersDialog(roomId, viewContext); },
                      viewContext->hostForToolWidget(), key);
}

QSize AddRemovePublicRoomUsersDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogical(SizeHintInDip);
}

void AddRemovePublicRoomUsersDialog::onCreateUserActionsRequested(qint64 userId, QList<QAction *> *actions)
{
    // The actions have no parent here; they reach the requester through the list.
    auto *add = new AddUserToPublicRoomAction(userId, m_roomId, m_viewContext, nullptr);
    // Replaces the text set by the action's constructor.
    add->setText(Msg::add());
    add->setSvgIcon(Glyphs::circlePlus());
    auto *remove = new RemoveUserFromPublicRoomAction(userId, m_roomId, m_viewContext, nullptr);
    remove->setText(Msg::remove());
    remove->setSvgIcon(Glyphs::circleMinus());
    actions->append(add);
    actions->append(remove);
    actions->append(new ShowFoundUserProfileAction(userId, m_viewContext, window(), nullptr));
}

} // namespace user_to_room_actions_impl
