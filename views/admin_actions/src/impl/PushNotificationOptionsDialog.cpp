/*
 * Pairs a check box that switches push notifications with a box for sending tests, and opens the
 * pair as a tool window. The check box gets the view context and deals with the server itself, so
 * there is no Apply step here. The dialog's own part is the layout and the rule that tests are
 * available only while the check box is checked.
 */
#include "impl/PushNotificationOptionsDialog.h"

#include "impl/AdminActionsUtil.h"
#include "impl/EnablePushNotificationsCheckBox.h"
#include "impl/Msg.h"
#include "impl/PushNotificationInfoButton.h"
#include "impl/TestPushNotificationsBox.h"

#include "ViewContext.h"
#include "prime/StringUtil.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QHBoxLayout>

namespace admin_actions_impl {

PushNotificationOptionsDialog::PushNotificationOptionsDialog(ViewContext *viewContext)
    : m_checkBox(new EnablePushNotificationsCheckBox(viewContext, this))
    , m_testBox(new TestPushNotificationsBox(viewContext, this))
{
    setWindowTitle(Msg::pushNotificationOptions());
    // toggled is raised only when the state changes, so the starting state has to be copied by
    // hand before the connection takes over.
    m_testBox->setEnabled(m_checkBox->isChecked());
    connect(m_checkBox, &MCheckBox::toggled, m_testBox, &QWidget::setEnabled);
    auto *layout = new FormLayout(this);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_checkBox);
    row->addWidget(new PushNotificationInfoButton(this));
    layout->addLayout(row);
    layout->addWidget(m_testBox);
    layout->addStretch(1);
}

void PushNotificationOptionsDialog::popup(ViewContext *viewContext)
{
    // The method signature is written out as a literal, so the name does not depend on how a
    // compiler spells it. Being static, it is worked out once. Keep the class name in it unique,
    // as the window key is made from it.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void admin_actions_impl::PushNotificationOptionsDialog::popup(ViewContext*)"));
    // The dialog is built without a parent inside the callback and handed to the tool window code.
    ToolWidget::popup([viewContext] { return new PushNotificationOptionsDialog(viewContext); },
                      viewContext->hostForToolWidget(), toolWidgetKey(name, viewContext));
}

} // namespace admin_actions_impl
