#pragma once

#include "application_config/TypedConfigSection.h"

#include <QColor>

namespace screen_sharing_gui_impl {

// The look of the remote pointer that viewers see on a shared screen: its size and a
// translucent spot around it. Common to all profiles.
class ScreenSharingConfig : public TypedConfigSection<ScreenSharingConfig>
{
public:
    static const QString ClassName;

    ScreenSharingConfig();
    ScreenSharingConfig(int cursorSizeInDip, int cursorHighlightSpotRadiusInDip,
                        const QColor &cursorHighlightSpotColor);

    // Before the section is read; registers it once.
    static void registerInApplicationConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const ScreenSharingConfig &other) const;
    bool operator!=(const ScreenSharingConfig &other) const { return !(*this == other); }

    int m_cursorSizeInDip;
    int m_cursorHighlightSpotRadiusInDip;
    QColor m_cursorHighlightSpotColor;
};

} // namespace screen_sharing_gui_impl
