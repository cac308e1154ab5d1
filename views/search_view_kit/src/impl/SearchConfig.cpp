/*
 * Keeps the last phrase as one string option in the Search section and reads it back from there.
 */
#include "impl/SearchConfig.h"

namespace search_view_kit_impl {

const QString SearchConfig::ClassName = QStringLiteral("search_view_kit_impl::SearchConfig");

SearchConfig::SearchConfig()
    : TypedConfigSection(QStringLiteral("Search"))
{
    // Reading empty options leaves the default phrase defined in fromOpts alone.
    fromOpts(Opts());
}

Opts SearchConfig::toOpts() const
{
    Opts opts;
    opts.putString(QStringLiteral("m_searchPhrase"), m_searchPhrase);
    return opts;
}

void SearchConfig::fromOpts(const Opts &opts)
{
    m_searchPhrase = opts.getString(QStringLiteral("m_searchPhrase"), QString());
}

} // namespace search_view_kit_impl
