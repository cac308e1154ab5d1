/*
 * Registers the dialog's compiled-in resource and loads its three page icons into one shared
 * object on first use.
 */
#include "impl/Resources.h"

#include <QtGlobal>

// Stands outside any namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initOptionsDialogResources()
{
    Q_INIT_RESOURCE(options_dialog);
}

namespace {

// Registers the compiled-in icons at program start, before any page asks for them.
struct OptionsDialogResourcesRegistration
{
    OptionsDialogResourcesRegistration() { initOptionsDialogResources(); }
};
const OptionsDialogResourcesRegistration s_registration;

} // namespace

namespace options_dialog_impl {

Resources::Resources()
{
    // Registering twice does no harm, and this call covers a use of global() during static
    // initialization, before s_registration is constructed.
    initOptionsDialogResources();
    fontsAndUiScaleIcon = SvgIcon::fromFile(QStringLiteral(":/options_dialog/fonts-and-ui-scale.svg"));
    myPresenceStatusIcon = SvgIcon::fromFile(QStringLiteral(":/options_dialog/my-presence-status.svg"));
    networkProxyIcon = SvgIcon::fromFile(QStringLiteral(":/options_dialog/network-proxy-icon.svg"));
}

const Resources &Resources::global()
{
    static const Resources instance;
    return instance;
}

} // namespace options_dialog_impl
