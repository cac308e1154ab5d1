/*
 * Registers the module's compiled-in artwork and loads the page icon from it once, on first use.
 */
#include "impl/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this wrapper.
static void registerSpellCheckerResources()
{
    Q_INIT_RESOURCE(spell_checker);
}

namespace spell_checker_impl {

Resources::Resources()
{
    registerSpellCheckerResources();
    m_pageIcon = SvgIcon::fromFile(QStringLiteral(":/spell_checker_impl/spelling-icon.svg"));
}

const Resources &Resources::global()
{
    static const Resources resources;
    return resources;
}

} // namespace spell_checker_impl
