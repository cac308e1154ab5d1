/*
 * Lists the model's sessions, one row each. The constructor connects to the model's events and
 * fills the dialog once; after that, each change of the list runs refresh, which discards rows and
 * layout and builds them again.
 */
#include "UserSessionInfosDialog.h"

#include "Model.h"
#include "ModelEvent.h"
#include "UserSessionInfoList.h"
#include "UserSessionInfoWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

UserSessionInfosDialog::UserSessionInfosDialog(ViewContext *viewContext)
    : QWidget(nullptr)
    , m_viewContext(viewContext)
{
    setWindowTitle(user_session_infos_dialog_impl::Msg::sessions());
    connect(m_viewContext->model(), &Model::modelEvent, this, &UserSessionInfosDialog::onModelEvent);
    refresh();
}

void UserSessionInfosDialog::popup(ViewContext *viewContext)
{
    ToolWidgetOptions options;
    options.setInToolWindowIfOnDesktop(viewContext->uiSchemeType() == UiSchemeType::Split);
    // The profile name is part of the key, so two profiles can each have a dialog open.
    ToolWidget::popup([viewContext] { return new UserSessionInfosDialog(viewContext); },
                      viewContext->hostForToolWidget(),
                      ToolWidgetKey(QStringLiteral("UserSessionInfosDialog"), viewContext->profile()->profileName()),
                      options);
}

void UserSessionInfosDialog::refresh()
{
    qDeleteAll(findChildren<UserSessionInfoWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // A widget takes a new layout only when it has none, so the old one goes first; on the first
    // call this deletes null, which does nothing.
    delete layout();
    auto *layout = new QVBoxLayout(this);
    for (const UserSessionInfo &info : m_viewContext->model()->userSessionInfoList().list())
        layout->addWidget(new UserSessionInfoWidget(m_viewContext, info, this));
    layout->addStretch(1);
}

void UserSessionInfosDialog::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::UserSessionInfoListChanged)
        refresh();
}

QSize UserSessionInfosDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(320, 240);
}
