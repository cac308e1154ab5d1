#pragma once

#include "widgets/button/MAction.h"

class MainWidget;

namespace central_tab_widget_impl {

// Asks, then drops the profile's local database; the tab becomes its welcome widget.
class ClearLocalCacheAction : public MAction
{
    Q_OBJECT

public:
    ClearLocalCacheAction(MainWidget *mainWidget, QObject *parent);

    // Rich text: one paragraph per sentence, the name escaped and in bold.
    static QString questionText(const QString &profileName);

public slots:
    void onTriggered();

private:
    MainWidget *m_mainWidget;
};

} // namespace central_tab_widget_impl
