// The message classes of the family "rooms and permissions". Registering a class takes two lines:
// include its header below and add X(ClassName) to the list. Keep the list in
// ascending type id order.
#include "core/registry/MessageClass.h"

// #include "<folder>/<ClassName>.h"

#define OMBRIX_ROOMS_AND_PERMISSIONS_MESSAGES(X) \
    /* X(ClassName) */

OMBRIX_DEFINE_MESSAGE_FAMILY(roomsAndPermissions, RoomsAndPermissions, OMBRIX_ROOMS_AND_PERMISSIONS_MESSAGES)
