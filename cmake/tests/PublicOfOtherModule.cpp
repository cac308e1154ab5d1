// The engine's public class compiles for its users, from the same place.
#include "Engine.h"

Engine *ombrixLayeringPublicOfOtherModule(Storage *storage)
{
    return Engine::createImpl(storage, nullptr);
}
