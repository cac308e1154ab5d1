// Must not compile: the engine's implementation class is not visible to its users.
#include "impl/EngineImpl.h"

int ombrixLayeringImplOfOtherModule()
{
    return sizeof(engine_impl::EngineImpl) > 0;
}
