/*
 * Hosts the pages of the user import one at a time, beginning with the start page. The pages move
 * on by themselves through setCurrentPage, and they share the view context and the file path
 * through the wizard.
 */
#include "impl/import_users/ImportUsersWizard.h"

#include "impl/Msg.h"
#include "impl/import_users/ImportUsersStartPage.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "palette/MPalette.h"
#include "prime/StringUtil.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

namespace user_actions_impl {

ImportUsersWizard::ImportUsersWizard(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_pageHolder(this)
{
    new MPaletteWatcher(MPalette::instance(viewContext->profile()), this);
    setWindowTitle(Msg::importUsers());
    setCurrentPage(new ImportUsersStartPage(this));
}

void ImportUsersWizard::popup(ViewContext *viewContext)
{
    // The key joins the class name, cut out of the signature text, with the profile name, so two
    // profiles get different keys.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(
                                QStringLiteral("static void user_actions_impl::ImportUsersWizard::popup(ViewContext*)")),
                            viewContext->profile()->profileName());
    // Passed as a factory, so no wizard is built until ToolWidget calls it.
    ToolWidget::popup([viewContext] { return new ImportUsersWizard(viewContext, nullptr); },
                      viewContext->hostForToolWidget(), key, ToolWidgetOptions());
}

} // namespace user_actions_impl
