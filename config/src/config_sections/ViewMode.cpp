/*
 * Ties each layout value to its name through one constant table, which the shared look-up
 * templates search.
 */
#include "config_sections/ViewMode.h"

#include "config_sections/impl/ConfigEnumTable.h"

namespace {

// The templates access these members as value and name, so renaming either breaks them.
struct Row
{
    ViewMode::Value value;
    const char *name;
};

constexpr Row kRows[] = {
    {ViewMode::Single, "Single"},
    {ViewMode::Split, "Split"},
    {ViewMode::Mobile, "Mobile"},
};

} // namespace

ViewMode ViewMode::fromInt(int value)
{
    return config_enum_table::fromInt<ViewMode>(kRows, value, Single, "Unexpected value:");
}

QString ViewMode::name() const
{
    return config_enum_table::name(kRows, m_value);
}

const FlatSet<ViewMode> &ViewMode::all()
{
    static const FlatSet<ViewMode> values(config_enum_table::values<ViewMode>(kRows));
    return values;
}
