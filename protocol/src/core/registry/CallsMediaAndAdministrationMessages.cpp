// The message classes of the family "calls, media and administration". Registering a class takes two lines:
// include its header below and add X(ClassName) to the list. Keep the list in
// ascending type id order.
#include "core/registry/MessageClass.h"

// #include "<folder>/<ClassName>.h"

#define OMBRIX_CALLS_MEDIA_AND_ADMINISTRATION_MESSAGES(X) \
    /* X(ClassName) */

OMBRIX_DEFINE_MESSAGE_FAMILY(callsMediaAndAdministration, CallsMediaAndAdministration, OMBRIX_CALLS_MEDIA_AND_ADMINISTRATION_MESSAGES)
