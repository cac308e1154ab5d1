#include "impl/TextMessageActionsResources.h"

#include <QString>
#include <QtGlobal>

// At global scope: the bundle's registration function is a global one.
static void initResources()
{
    Q_INIT_RESOURCE(text_message_actions_impl);
}

namespace {

// Registered at start-up like every module's resources; global() registers again on first
// use, which Qt ignores for a registered bundle.
const bool resourcesRegistered = (initResources(), true);

} // namespace

namespace text_message_actions_impl {

Resources::Resources()
{
    initResources();
    attachImageFromClipboardIcon = SvgIcon::fromFile(QStringLiteral(":/text_message_actions_impl/attach-image-from-clipboard-icon.svg"));
}

const Resources *Resources::global()
{
    static const Resources resources;
    return &resources;
}

} // namespace text_message_actions_impl
