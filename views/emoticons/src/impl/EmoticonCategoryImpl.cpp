/*
 * Keeps a category's name and its optional display name.
 */
#include "impl/EmoticonCategoryImpl.h"

namespace emoticons_impl {

EmoticonCategoryImpl::EmoticonCategoryImpl(const QString &name, const QString &displayName)
    : m_name(name)
    , m_displayName(displayName)
{
}

const QString &EmoticonCategoryImpl::displayName() const
{
    // A null display name also counts as empty, giving the name.
    return m_displayName.isEmpty() ? m_name : m_displayName;
}

} // namespace emoticons_impl
