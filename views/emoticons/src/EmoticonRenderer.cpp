/*
 * Hands out the one EmoticonRendererImpl as its abstract interface.
 */
#include "EmoticonRenderer.h"

#include "impl/EmoticonRendererImpl.h"

EmoticonRenderer *EmoticonRenderer::instance()
{
    return emoticons_impl::EmoticonRendererImpl::instance();
}
