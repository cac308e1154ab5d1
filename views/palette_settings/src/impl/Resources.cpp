/*
 * Registers the module's compiled-in resources and loads the settings icon once, on the first call
 * of global().
 */
#include "impl/Resources.h"

#include <QtGlobal>

// Stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void registerPaletteSettingsResources()
{
    Q_INIT_RESOURCE(palette_settings);
}

namespace palette_settings_impl {

Resources::Resources()
{
    // Has to precede the icon, whose path lies in these resources.
    registerPaletteSettingsResources();
    m_settingsIcon = SvgIcon::fromFile(QStringLiteral(":/palette_settings/palette-settings-icon.svg"));
}

const Resources &Resources::global()
{
    static const Resources resources;
    return resources;
}

} // namespace palette_settings_impl
