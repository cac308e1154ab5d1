/*
 * Hands the shared tool widget code a key, options and a factory for the implementation widget, so
 * the wizard's pages are built elsewhere and this class holds no state.
 */
#include "UserCreationWizard.h"

#include "impl/UserCreationWizardImpl.h"

#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

UserCreationWizard::UserCreationWizard(QWidget *parent)
    : QWidget(parent)
{
}

void UserCreationWizard::popup(ViewContext *viewContext)
{
    // The key pairs the class name, cut out of the signature literal, with the profile name, so
    // two profiles yield two different keys.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(
                                QStringLiteral("static void UserCreationWizard::popup(ViewContext*)")),
                            viewContext->profile()->profileName());
    ToolWidgetOptions options;
    const ApplicationConfig *config = ApplicationConfig::global();
    // The null check must come first: without a global configuration the option is false and
    // getFrom is not called.
    options.setInToolWindowIfOnDesktop(config && GeneralConfig::getFrom(config).m_viewMode == ViewMode::Split);
    ToolWidget::popup([viewContext] { return new user_creation_wizard_impl::UserCreationWizardImpl(viewContext, nullptr); },
                      viewContext->hostForToolWidget(), key, options);
}
