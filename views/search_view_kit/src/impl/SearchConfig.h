#pragma once

#include "application_config/TypedConfigSection.h"

namespace search_view_kit_impl {

// The phrase of the last message search of a profile.
class SearchConfig : public TypedConfigSection<SearchConfig>
{
public:
    static const QString ClassName;

    SearchConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const SearchConfig &other) const { return m_searchPhrase == other.m_searchPhrase; }
    bool operator!=(const SearchConfig &other) const { return !(*this == other); }

    QString m_searchPhrase;
};

} // namespace search_view_kit_impl
