/*
 * Implements the target value as a thin handle that forwards its queries to a shared
 * implementation object. The public constructors pass their argument on as a variant, and
 * createImpl() turns the alternative it holds into the matching subclass. The base class supplies
 * neutral answers, so a subclass overrides just what its kind can tell. The forwarding methods
 * dereference m_impl unchecked, so it must not be null; the constructors and the moves are written
 * to keep that rule.
 */
#include "ScreenCaptureTarget.h"

#include "ScreenCaptureTargetPrivate.h"
#include "desktop/DesktopUtil.h"
#include "impl/CaptureTargetImpls.h"
#include "impl/CaptureTargetInfo.h"
#include "impl/UtilsLinux.h"

#include <QDebug>
#include <QGuiApplication>

using namespace screen_capture_impl;

namespace {

// Registering at load time lets targets travel through queued signal connections.
const int s_targetMetaType = qRegisterMetaType<ScreenCaptureTarget>();

} // namespace

ScreenCaptureTargetPrivate::~ScreenCaptureTargetPrivate() = default;

// The Null kind keeps this default, so a Null target is not valid.
bool ScreenCaptureTargetPrivate::isValid() const
{
    return false;
}

QRect ScreenCaptureTargetPrivate::desktopSubRect() const
{
    return {};
}

QScreen *ScreenCaptureTargetPrivate::screen() const
{
    return nullptr;
}

// Zero is not a window id in X11, so it can say that the target has no window.
unsigned long long ScreenCaptureTargetPrivate::windowId() const
{
    return 0;
}

QString ScreenCaptureTargetPrivate::description() const
{
    return {};
}

QRect ScreenCaptureTargetPrivate::currentScreenGeometry() const
{
    return {};
}

// The base answer is false even for the same object: a subclass that does not override this
// compares unequal to its own copies.
bool ScreenCaptureTargetPrivate::isSame(const ScreenCaptureTargetPrivate *) const
{
    return false;
}

// A default info has zero dpi and ratio, which CaptureTargetInfo::isValid() rejects.
CaptureTargetInfo ScreenCaptureTargetPrivate::getInfo() const
{
    return {};
}

// std::visit calls the Maker overload for the alternative held, so each alternative of Source
// needs one here. The alternative alone decides the kind: a window id of 0 still gives a Window
// target, not a Null one.
std::shared_ptr<ScreenCaptureTargetPrivate> ScreenCaptureTargetPrivate::createImpl(const Source &source)
{
    struct Maker
    {
        std::shared_ptr<ScreenCaptureTargetPrivate> operator()(NullType) const
        {
            return NullTargetImpl::globalInstance();
        }
        std::shared_ptr<ScreenCaptureTargetPrivate> operator()(unsigned long long id) const
        {
            return std::make_shared<WindowTargetImpl>(id);
        }
        std::shared_ptr<ScreenCaptureTargetPrivate> operator()(QScreen *screen) const
        {
            return std::make_shared<ScreenTargetImpl>(screen);
        }
        std::shared_ptr<ScreenCaptureTargetPrivate> operator()(const QRect &rect) const
        {
            return std::make_shared<DesktopSubRectTargetImpl>(rect);
        }
    };
    return std::visit(Maker{}, source);
}

// Relies on the friendship declared in ScreenCaptureTarget. The caller shares ownership, so the
// implementation stays alive even if the target goes away first.
std::shared_ptr<ScreenCaptureTargetPrivate> ScreenCaptureTargetPrivate::getPrivat(const ScreenCaptureTarget &target)
{
    return target.m_impl;
}

// A null pointer is allowed here: the constructor turns it into a Null target.
ScreenCaptureTarget ScreenCaptureTargetPrivate::makeTarget(std::shared_ptr<ScreenCaptureTargetPrivate> impl)
{
    return ScreenCaptureTarget(std::move(impl));
}

QList<ScreenCaptureTarget> ScreenCaptureTargetPrivate::capturableWindows()
{
    QList<ScreenCaptureTarget> windows;
    // Wayland gives clients no list of other programs' windows, so there are no ids to go through.
    if (DesktopUtil::isWayland())
        return windows;
    for (unsigned long long id : UtilsLinux::capturableWindowIds())
        windows.append(ScreenCaptureTarget(id));
    return windows;
}

bool ScreenCaptureTargetPrivate::isWaylandScreenCaptureSupported()
{
    return UtilsLinux::isWaylandScreenCaptureSupported();
}

ScreenCaptureTarget::ScreenCaptureTarget()
    : m_impl(ScreenCaptureTargetPrivate::createImpl(ScreenCaptureTargetPrivate::NullType{}))
{
}

ScreenCaptureTarget::ScreenCaptureTarget(unsigned long long windowId)
    : m_impl(ScreenCaptureTargetPrivate::createImpl(windowId))
{
}

// A null screen still gives a target of type Screen, but isValid() is false for it.
ScreenCaptureTarget::ScreenCaptureTarget(QScreen *screen)
    : m_impl(ScreenCaptureTargetPrivate::createImpl(screen))
{
}

ScreenCaptureTarget::ScreenCaptureTarget(const QRect &desktopSubRect)
    : m_impl(ScreenCaptureTargetPrivate::createImpl(desktopSubRect))
{
}

// Replacing a null argument here is what lets the other methods skip the check.
ScreenCaptureTarget::ScreenCaptureTarget(std::shared_ptr<ScreenCaptureTargetPrivate> impl)
    : m_impl(impl ? std::move(impl) : NullTargetImpl::globalInstance())
{
}

// Starts out Null and then swaps, which leaves the source with a usable Null implementation. A
// plain pointer move would leave it empty, and the next query on it would dereference null.
ScreenCaptureTarget::ScreenCaptureTarget(ScreenCaptureTarget &&other) noexcept
    : m_impl(NullTargetImpl::globalInstance())
{
    m_impl.swap(other.m_impl);
}

ScreenCaptureTarget &ScreenCaptureTarget::operator=(ScreenCaptureTarget &&other) noexcept
{
    // Swapping hands the source this target's former implementation, so neither side ends up with
    // a null pointer, and moving a target onto itself changes nothing.
    m_impl.swap(other.m_impl);
    return *this;
}

ScreenCaptureTarget::~ScreenCaptureTarget() = default;

ScreenCaptureTarget::Type ScreenCaptureTarget::type() const
{
    return m_impl->type();
}

unsigned long long ScreenCaptureTarget::windowId() const
{
    return m_impl->windowId();
}

QScreen *ScreenCaptureTarget::screen() const
{
    return m_impl->screen();
}

QRect ScreenCaptureTarget::desktopSubRect() const
{
    return m_impl->desktopSubRect();
}

bool ScreenCaptureTarget::isValid() const
{
    return m_impl->isValid();
}

QString ScreenCaptureTarget::description() const
{
    return m_impl->description();
}

QRect ScreenCaptureTarget::currentScreenGeometry() const
{
    return m_impl->currentScreenGeometry();
}

bool ScreenCaptureTarget::operator==(const ScreenCaptureTarget &other) const
{
    return m_impl->isSame(other.m_impl.get());
}

QList<ScreenCaptureTarget> ScreenCaptureTarget::capturableTargets()
{
    QList<ScreenCaptureTarget> targets;
    for (QScreen *screen : QGuiApplication::screens())
        targets.append(ScreenCaptureTarget(screen));
    targets.append(ScreenCaptureTargetPrivate::capturableWindows());
    return targets;
}

bool ScreenCaptureTarget::isWaylandScreenCaptureSupported()
{
    return ScreenCaptureTargetPrivate::isWaylandScreenCaptureSupported();
}

QDebug operator<<(QDebug debug, ScreenCaptureTarget::Type type)
{
    // The saver restores the caller's quoting and spacing on return, so the settings made below do
    // not leak into what is streamed next.
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    switch (type) {
    case ScreenCaptureTarget::Null:
        debug << "Null";
        break;
    case ScreenCaptureTarget::Window:
        debug << "Window";
        break;
    case ScreenCaptureTarget::Screen:
        debug << "Screen";
        break;
    case ScreenCaptureTarget::DesktopSubRect:
        debug << "DesktopSubRect";
        break;
    }
    return debug;
}

QDebug operator<<(QDebug debug, const ScreenCaptureTarget &target)
{
    const QDebugStateSaver saver(debug);
    // Quoting is left as the caller set it. By default a Null target prints as
    // ScreenCaptureTarget[type=Null, description="Null"]: the description is a QString and gets
    // quotes, the type name does not.
    debug.nospace() << "ScreenCaptureTarget[type=" << target.type() << ", description=" << target.description()
                    << "]";
    return debug;
}
