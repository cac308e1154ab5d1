/*
 * Expands the table of texts into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace file_viewer_impl {

OMBRIX_FILE_VIEWER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace file_viewer_impl
