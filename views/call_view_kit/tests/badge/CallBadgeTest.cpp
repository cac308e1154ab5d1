// The call badge and countdown at device pixel ratio 1.
#include "../fixtures/CallBadgeChecks.h"
