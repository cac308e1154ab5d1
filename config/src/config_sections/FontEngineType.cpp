/*
 * Keeps the value and text name of each font engine in one table, from which number conversion,
 * name lookup and the set of values are all drawn.
 */
#include "config_sections/FontEngineType.h"

#include "config_sections/impl/ConfigEnumTable.h"

namespace {

struct Row
{
    FontEngineType::Value value;
    const char *name;
};

// A new enumerator needs a row here too, or fromInt treats its number as unexpected.
constexpr Row kRows[] = {
    {FontEngineType::Unknown, "Unknown"},
    {FontEngineType::FreeType, "FreeType"},
    {FontEngineType::Direct2D, "Direct2D"},
    {FontEngineType::CoreText, "CoreText"},
};

} // namespace

FontEngineType FontEngineType::fromInt(int value)
{
    return config_enum_table::fromInt<FontEngineType>(kRows, value, Unknown, "Unexpected value:");
}

QString FontEngineType::name() const
{
    return config_enum_table::name(kRows, m_value);
}

const FlatSet<FontEngineType> &FontEngineType::all()
{
    static const FlatSet<FontEngineType> values(config_enum_table::values<FontEngineType>(kRows));
    return values;
}
