#pragma once

#include "application_config/TypedConfigSection.h"
#include "config_sections/FontEngineType.h"

#include <QList>

// Font families and zooms of message and monospaced text, the UI scale and the font
// engine; common.
class FontsAndUiScaleConfig : public TypedConfigSection<FontsAndUiScaleConfig>
{
public:
    static const QString ClassName;

    FontsAndUiScaleConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const FontsAndUiScaleConfig &other) const;
    bool operator!=(const FontsAndUiScaleConfig &other) const { return !(*this == other); }

    // The stored family, or the family of the application font when none is stored.
    QString textMessageFontFamily() const;
    // The stored family, or the desktop's monospaced family.
    QString monospacedFontFamily() const;

    static const QList<int> &uiScalePercentValidValues();
    static int roundUiScalePercentToValidValue(int percent);

    int m_textMessageFontZoomPercent;
    QString m_textMessageFontFamily;
    int m_monospacedFontZoomPercent;
    QString m_monospacedFontFamily;
    int m_uiScalePercent;
    FontEngineType m_fontEngineType;

private:
    static const auto &fields();
};
