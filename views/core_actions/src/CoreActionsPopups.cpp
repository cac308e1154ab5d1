/*
 * Holds one process-wide table of popup functions, replaced as a whole by setRegistered().
 */
#include "CoreActionsPopups.h"

namespace {
CoreActionsPopups s_registered;
}

const CoreActionsPopups &CoreActionsPopups::registered()
{
    return s_registered;
}

void CoreActionsPopups::setRegistered(const CoreActionsPopups &popups)
{
    s_registered = popups;
}
