/*
 * Creates the concrete engine, so that callers depend only on the abstract interface.
 */
#include "Engine.h"

#include "impl/EngineImpl.h"

Engine *Engine::createImpl(Storage *storage, QObject *parent, Side side)
{
    return new engine_impl::EngineImpl(storage, parent, side);
}
