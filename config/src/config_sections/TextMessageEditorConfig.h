/*
 * Declares a section with a single integer setting, which callers read and write directly as a
 * public member.
 */
#pragma once

#include "application_config/TypedConfigSection.h"

// Behaviour of the Enter key in the message editor; common.
class TextMessageEditorConfig : public TypedConfigSection<TextMessageEditorConfig>
{
public:
    static const QString ClassName;

    TextMessageEditorConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const TextMessageEditorConfig &other) const;
    bool operator!=(const TextMessageEditorConfig &other) const { return !(*this == other); }

    int m_enterKeyBehavior;

private:
    // Its type is deduced from the body, so only the source file defining it can call it.
    static const auto &fields();
};
