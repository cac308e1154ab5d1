/*
 * Forwards a trigger straight to clearStorageCaches(), with no confirmation; needs is called long
 * after construction, so it must outlive the action.
 */
#include "impl/ClearCacheInRamAction.h"

#include "GlobalActionsNeeds.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"

namespace global_actions_impl {

ClearCacheInRamAction::ClearCacheInRamAction(GlobalActionsNeeds *needs, QObject *parent)
    : MAction(Glyphs::clearRam(), Msg::clear_cache_in_ram(), parent)
    , m_needs(needs)
{
    connect(this, &QAction::triggered, this, [this] { m_needs->clearStorageCaches(); });
}

} // namespace global_actions_impl
