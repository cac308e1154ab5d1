#include "mstyle/impl/Resources.h"

#include <QCoreApplication>

int qInitResources_mstyle_impl();
int qCleanupResources_mstyle_impl();

int mstyle_impl_INIT_RESOURCE()
{
    return qInitResources_mstyle_impl();
}

namespace {

// Registers the bundle at program start and removes it at exit; the holder registers it
// once more in case it is used before static initialisation reached this file.
struct ResourceRegistration
{
    ResourceRegistration() { mstyle_impl_INIT_RESOURCE(); }
    ~ResourceRegistration() { qCleanupResources_mstyle_impl(); }
};

const ResourceRegistration registration;

} // namespace

namespace mstyle_impl {

Resources::Resources()
{
    mstyle_impl_INIT_RESOURCE();
    checkMark = SvgIcon::fromFile(QStringLiteral(":/mstyle_impl/") + QStringLiteral("check-mark.svg"));
}

const Resources &Resources::global()
{
    static const Resources resources;
    return resources;
}

} // namespace mstyle_impl
