#include "widgets/base/AppIconBadge.h"

namespace app_icon_badge_impl {

// The badge of platforms without one.
class AppIconBadgeImplDummy : public QObject
{
public:
    using QObject::QObject;
};

} // namespace app_icon_badge_impl

AppIconBadge::AppIconBadge(QWidget *, QObject *parent)
    : QObject(parent)
    , m_impl(new app_icon_badge_impl::AppIconBadgeImplDummy(this))
{
}

void AppIconBadge::setNumber(int)
{
}
