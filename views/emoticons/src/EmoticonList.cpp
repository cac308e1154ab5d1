/*
 * Hands out the one EmoticonListImpl as its abstract interface.
 */
#include "EmoticonList.h"

#include "impl/EmoticonListImpl.h"

EmoticonList *EmoticonList::instance()
{
    return emoticons_impl::EmoticonListImpl::instance();
}
