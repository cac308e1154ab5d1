/*
 * Builds the manage users window from a tool bar and a table and shows it through ToolWidget. A
 * search phrase goes by signal from the tool bar straight to the table, and the window keeps no
 * copy of it.
 */
#include "impl/manage_users/ManageUsersWidget.h"

#include "impl/Msg.h"
#include "impl/manage_users/ManageUsersToolBar.h"
#include "impl/manage_users/UserTableWidget.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "palette/MPalette.h"
#include "prime/StringUtil.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace user_actions_impl {

ManageUsersWidget::ManageUsersWidget(ViewContext *viewContext)
    : m_toolBar(new ManageUsersToolBar(viewContext, this))
    , m_table(new UserTableWidget(viewContext, this))
{
    new MPaletteWatcher(MPalette::instance(viewContext->profile()), this);
    setWindowTitle(titleText() + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar, 0);
    // With factor 1 against 0, the table takes the extra height and the tool bar keeps its own.
    layout->addWidget(m_table, 1);
    connect(m_toolBar, &ManageUsersToolBar::searchPhraseChanged, m_table, &UserTableWidget::setSearchPhrase);
}

// Static, so that ManageUsersAction can use the same text without a window.
QString ManageUsersWidget::titleText()
{
    return Msg::manageUsers();
}

void ManageUsersWidget::popup(ViewContext *viewContext)
{
    // The class name is cut out of the signature text, which is a plain literal and does not
    // follow a rename by itself. The profile name gives each profile its own key.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(
                                QStringLiteral("static void user_actions_impl::ManageUsersWidget::popup(ViewContext*)")),
                            viewContext->profile()->profileName());
    ToolWidgetOptions options;
    options.setMaximizePolicy(OverlayWidget::AlwaysMaximize);
    ToolWidget::popup([viewContext] { return new ManageUsersWidget(viewContext); }, viewContext->hostForToolWidget(),
                      key, options);
}

} // namespace user_actions_impl
