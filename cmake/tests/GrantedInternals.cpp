// A target granted the engine's internals compiles against its implementation class.
#include "impl/EngineImpl.h"

int ombrixLayeringGrantedInternals()
{
    return sizeof(engine_impl::EngineImpl) > 0;
}
