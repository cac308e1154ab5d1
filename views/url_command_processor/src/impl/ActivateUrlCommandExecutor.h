#pragma once

#include "ActivateUrlCommand.h"

#include <QObject>

class AppContext;

namespace url_command_processor_impl {

// Brings the main window to the front.
class ActivateUrlCommandExecutor : public QObject
{
    Q_OBJECT

public:
    ActivateUrlCommandExecutor(AppContext *appContext, const ActivateUrlCommand &command);
    void execute();

private:
    AppContext *m_appContext;
    ActivateUrlCommand m_command;
};

} // namespace url_command_processor_impl
