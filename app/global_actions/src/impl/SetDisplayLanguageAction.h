#pragma once

#include "widgets/button/MAction.h"

class GlobalActionsNeeds;

namespace global_actions_impl {

// "Language": a menu of the display languages; the chosen one rebuilds the main window.
class SetDisplayLanguageAction : public MAction
{
    Q_OBJECT

public:
    static inline const char *const LanguageCodeProperty = "LanguageCode";

    SetDisplayLanguageAction(GlobalActionsNeeds *needs, QObject *parent);

public slots:
    void onTriggered();
    void onLanguageActionTriggered();

private:
    GlobalActionsNeeds *m_needs;
};

} // namespace global_actions_impl
