/*
 * Fills a confirmation box with a title, a warning and, after a blank line, the closing question,
 * and marks it as destructive.
 */
#include "impl/DeleteConfirmationBox.h"

#include "impl/Msg.h"
#include "internationalization/TrCommon.h"

namespace meeting_recorder_impl {

DeleteConfirmationBox::DeleteConfirmationBox(QWidget *parent)
    : MConfirmationBox(Msg::deleteRecording(),
                       Msg::recordingWillBeDeleted() + QStringLiteral(".\r\n\r\n") + TrCommon::areYouSure(), parent)
{
    setDestructive(true);
}

} // namespace meeting_recorder_impl
