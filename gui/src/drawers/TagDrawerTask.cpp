/*
 * Emits from the pool thread; the private copy keeps its text cache unshared.
 */
#include "drawers/TagDrawerTask.h"

TagDrawerTask::TagDrawerTask(const TagDrawer &tagDrawer, const QVariant &tagInfo)
    : m_tagDrawer(tagDrawer)
    , m_tagInfo(tagInfo)
{
}

void TagDrawerTask::run()
{
    emit done(m_tagDrawer.toImage(), m_tagInfo);
}
