/*
 * Carries one self-registration command from its creation to a single execute() call, which ends
 * with the object deleting itself, so callers must not use it afterwards.
 */
#pragma once

#include "SelfRegistrationUrlCommand.h"
#include "UrlCommandUtils.h"

#include <QObject>

class AppContext;

namespace url_command_processor_impl {

// Activates the command's profile and opens its self-registration wizard.
class SelfRegistrationUrlCommandExecutor : public QObject
{
    Q_OBJECT

public:
    SelfRegistrationUrlCommandExecutor(AppContext *appContext, const SelfRegistrationUrlCommand &command,
                                       const UrlCommandUtils::Confirm &confirm);
    void execute();

private:
    AppContext *m_appContext;
    SelfRegistrationUrlCommand m_command;
    // Passed on to activateProfile(), which asks it before stored values are replaced.
    UrlCommandUtils::Confirm m_confirm;
};

} // namespace url_command_processor_impl
