/*
 * Builds the restart notice as a menu with one text and one action.
 */
#include "impl/AppRestartRequiredBox.h"

#include "impl/Msg.h"

#include "application_config/ApplicationConfig.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"

namespace options_widget_impl {

AppRestartRequiredBox::AppRestartRequiredBox(QWidget *parent)
    : MMenu(parent)
    , m_gotItAction(new MAction(TrCommon::gotIt(), this))
{
    setCenterAligned(true);
    addText(Msg::application_restart_is_required_to_take_effect());
    // The action that sends the signal is a child of the box, so the box is deleted later and not
    // in the middle of the click.
    connect(m_gotItAction, &MAction::clicked, this, &QObject::deleteLater);
    addAction(m_gotItAction);
}

AppRestartRequiredBox::~AppRestartRequiredBox()
{
    ApplicationConfig::global()->setAppRestartRequired(false);
}

} // namespace options_widget_impl
