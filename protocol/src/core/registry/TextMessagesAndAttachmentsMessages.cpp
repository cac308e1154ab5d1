// The message classes of the family "text messages and attachments". Registering a class takes two lines:
// include its header below and add X(ClassName) to the list. Keep the list in
// ascending type id order.
#include "core/registry/MessageClass.h"

// #include "<folder>/<ClassName>.h"

#define OMBRIX_TEXT_MESSAGES_AND_ATTACHMENTS_MESSAGES(X) \
    /* X(ClassName) */

OMBRIX_DEFINE_MESSAGE_FAMILY(textMessagesAndAttachments, TextMessagesAndAttachments, OMBRIX_TEXT_MESSAGES_AND_ATTACHMENTS_MESSAGES)
