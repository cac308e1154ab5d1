/*
 * Wraps a FindUserWidget in a tool window and supplies the actions for each user it finds. The
 * widget asks for them by signal, and the dialog answers by appending to the list that came with
 * it. Triggering the chat action also schedules the dialog for deletion.
 */
#include "impl/FindPeopleDialog.h"

#include "impl/GoToPrivateChatAction.h"
#include "impl/Msg.h"

#include "FindUserWidget.h"
#include "ShowFoundUserProfileAction.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

namespace private_chat_actions_impl {

namespace {

constexpr QSize SizeHintInDip(360, 600);

} // namespace

FindPeopleDialog::FindPeopleDialog(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_findUserWidget(FindUserWidget::createImpl(viewContext, nullptr))
{
    setWindowTitle(captionText());
    // The slot fills a list that belongs to the emitter, so it must run before the emit returns; a
    // queued call would come too late.
    connect(m_findUserWidget, &FindUserWidget::createUserActionsRequested, this,
            &FindPeopleDialog::onCreateUserActionsRequested, Qt::DirectConnection);
    setFocusProxy(m_findUserWidget);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The widget was created without a parent; adding it to the layout makes it a child of the
    // dialog.
    layout->addWidget(m_findUserWidget);
}

void FindPeopleDialog::popup(ViewContext *viewContext)
{
    // Q_FUNC_INFO has to be read here, not in the lambda below, where it would name the lambda.
    // With the profile name in the key, each profile has its own window.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName());
    ToolWidget::popup([viewContext] { return new FindPeopleDialog(viewContext, viewContext->hostForToolWidget()); },
                      viewContext->hostForToolWidget(), key);
}

QString FindPeopleDialog::captionText()
{
    return Msg::findPeople();
}

QSize FindPeopleDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogical(SizeHintInDip);
}

void FindPeopleDialog::onCreateUserActionsRequested(qint64 userId, QList<QAction *> *actions)
{
    // Both actions are made without a parent and no pointer to them is kept, so whoever asked for
    // the list has to own them.
    auto *goToChat = new GoToPrivateChatAction(userId, m_viewContext, nullptr);
    // Deferred deletion lets the trigger finish first, as the action may by then be a child of
    // this dialog.
    connect(goToChat, &QAction::triggered, this, &QObject::deleteLater);
    actions->append(goToChat);
    actions->append(new ShowFoundUserProfileAction(userId, m_viewContext, window(), nullptr));
}

} // namespace private_chat_actions_impl
