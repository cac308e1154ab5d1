#pragma once

#include "widgets/button/MAction.h"

class AppContext;

namespace update_checker_impl {

// "Check for Updates": opens the update dialog, which fetches the published version.
class CheckForUpdatesAction : public MAction
{
    Q_OBJECT

public:
    CheckForUpdatesAction(AppContext *appContext, QObject *parent);

private slots:
    void onTriggered();

private:
    AppContext *m_appContext;
};

} // namespace update_checker_impl
