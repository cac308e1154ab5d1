/*
 * Forwards to the implementation class, which callers thus need not include.
 */
#include "CallManager.h"

#include "impl/call_manager/CallManagerImpl.h"

CallManager *CallManager::instance(ViewContext *viewContext)
{
    return call_view_kit_impl::CallManagerImpl::instance(viewContext);
}
