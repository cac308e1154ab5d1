/*
 * Holds the resource paths of the two call sounds in one object built on first use.
 */
#include "impl/call_manager/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside.
static void registerCallViewKitResources()
{
    Q_INIT_RESOURCE(call_view_kit);
}

namespace call_view_kit_impl {

Resources::Resources()
    : m_outgoingDialingSoundFileName(QStringLiteral(":/call_view_kit_impl/beep1500ms.wav"))
    , m_incomingDialingSoundFileName(QStringLiteral(":/call_view_kit_impl/ringtone.wav"))
{
    registerCallViewKitResources();
}

const Resources &Resources::global()
{
    static const Resources resources;
    return resources;
}

} // namespace call_view_kit_impl
