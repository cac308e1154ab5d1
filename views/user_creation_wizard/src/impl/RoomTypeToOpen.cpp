/*
 * Converts the choice of chat to open from a number and into names. Plain numbers enter through
 * fromInt(), which lets only the three known values through; name() gives fixed identifiers, while
 * displayName() gives the wizard's texts.
 */
#include "impl/RoomTypeToOpen.h"

#include "impl/Msg.h"

#include <QDebug>

namespace user_creation_wizard_impl {

RoomTypeToOpen RoomTypeToOpen::fromInt(int value)
{
    switch (value) {
    case DoNothing:
    case Private:
    case Public:
        // The cast comes after the match on the full int. Cast first, 257 would shrink to 1 in the
        // 8-bit enumeration and pass as Private.
        return RoomTypeToOpen(Value(value));
    }
    qCritical() << "Unexpected value:" << value;
    return RoomTypeToOpen(DoNothing);
}

const FlatSet<RoomTypeToOpen> &RoomTypeToOpen::all()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const FlatSet<RoomTypeToOpen> values{RoomTypeToOpen(DoNothing), RoomTypeToOpen(Private),
                                                RoomTypeToOpen(Public)};
    return values;
}

QString RoomTypeToOpen::name() const
{
    switch (m_value) {
    case DoNothing:
        return QStringLiteral("DoNothing");
    case Private:
        return QStringLiteral("Private");
    case Public:
        return QStringLiteral("Public");
    }
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString RoomTypeToOpen::displayName() const
{
    switch (m_value) {
    case DoNothing:
        return Msg::doNothing();
    case Private:
        return Msg::openPrivateChat();
    case Public:
        return Msg::openGroupChat();
    }
    // Reached only for a value outside the enumeration; name() then logs it and returns its
    // number.
    return name();
}

} // namespace user_creation_wizard_impl
