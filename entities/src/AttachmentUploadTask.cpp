/*
 * Hands its own Q_FUNC_INFO to the base's formatter, so the text carries this class's name.
 */
#include "AttachmentUploadTask.h"

#include "prime/StringUtil.h"

QString AttachmentUploadTask::toString() const
{
    return toStringAs(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO));
}
