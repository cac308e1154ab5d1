#pragma once

#include "application_config/TypedConfigSection.h"

#include <QColor>
#include <QList>

// Dark or light palette, whether it follows the system theme, and per mode a tint
// with saturation and lightness adjustments; common.
class PaletteConfig : public TypedConfigSection<PaletteConfig>
{
public:
    static const QString ClassName;

    PaletteConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const PaletteConfig &other) const;
    bool operator!=(const PaletteConfig &other) const { return !(*this == other); }

    // Takes effect only where the platform can watch the system theme.
    void setUseSystemMode(bool useSystemMode);
    static const QList<QColor> &predefinedTints();

    bool m_useSystemMode;
    bool m_isDarkMode;
    QColor m_tintColorLight;
    QColor m_tintColorDark;
    int m_saturationDark;
    int m_saturationLight;
    int m_lightnessDark;
    int m_lightnessLight;

private:
    static const auto &fields();
};
