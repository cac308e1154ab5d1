#pragma once

#include "widgets/button/MAction.h"

class GlobalActionsNeeds;

namespace global_actions_impl {

// "Clear Cache in RAM": drops the in-memory copies of every open profile's storage cache;
// nothing on disk changes.
class ClearCacheInRamAction : public MAction
{
    Q_OBJECT

public:
    ClearCacheInRamAction(GlobalActionsNeeds *needs, QObject *parent);

private:
    GlobalActionsNeeds *m_needs;
};

} // namespace global_actions_impl
