/*
 * Keeps the Enter key setting in the section "text-message-editor", with one field table driving
 * load, save and comparison.
 */
#include "config_sections/TextMessageEditorConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString TextMessageEditorConfig::ClassName = QStringLiteral("TextMessageEditorConfig");

// The deduced return type requires this definition above its callers. The table is static because
// a reference to it is returned.
const auto &TextMessageEditorConfig::fields()
{
    using namespace config_section_fields;
    static const auto table = std::make_tuple(
        field("m_enterKeyBehavior", &TextMessageEditorConfig::m_enterKeyBehavior, 0));
    return table;
}

TextMessageEditorConfig::TextMessageEditorConfig()
    : TypedConfigSection(QStringLiteral("text-message-editor"))
{
    // The member has no initializer of its own; loading an empty tree gives it the table's
    // default, 0.
    fromOpts(Opts());
}

Opts TextMessageEditorConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void TextMessageEditorConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool TextMessageEditorConfig::operator==(const TextMessageEditorConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
