/*
 * Passes its own Q_FUNC_INFO down, so the text names this class and not the shared base template.
 */
#include "AttachmentDownloadTask.h"

#include "prime/StringUtil.h"

QString AttachmentDownloadTask::toString() const
{
    return toStringAs(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO));
}
