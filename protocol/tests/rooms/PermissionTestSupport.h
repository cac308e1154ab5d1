#pragma once

#include "RoomsTestSupport.h"

#include "GlobalPermissions.h"
#include "RoomPermissions.h"

#include <type_traits>
#include <utility>

namespace rooms_test {

template <typename Layer>
using PermissionKeyOf =
    std::conditional_t<std::is_same_v<Layer, GlobalPermissions>, GlobalPermissionKey, RoomPermissionKey>;

// The byte form of a permission layer as the peer writes it: for each key in ascending
// order an Int16 key and a ByteArray holding a one-element list with the state as Int8.
inline QByteArray permissionBytes(const QList<std::pair<int, PermissionState>> &states)
{
    Args map;
    for (const auto &[key, state] : states)
        map.i16(short(key)).bytes(Args().i8(static_cast<signed char>(state.value())).list().data());
    return map.list().data();
}

template <typename Layer> QByteArray permissionBytes(const Layer &layer)
{
    using Key = PermissionKeyOf<Layer>;
    QList<std::pair<int, PermissionState>> states;
    for (int key = 1; key <= Key::Count; ++key)
        states.append({key, layer.state(typename Key::Value(key))});
    return permissionBytes(states);
}

// A layer with all three states: Denied, Granted, Inherited, Denied, ... by key.
template <typename Layer> Layer somePermissions()
{
    using Key = PermissionKeyOf<Layer>;
    const PermissionState cycle[] = {PermissionState::Denied, PermissionState::Granted, PermissionState::Inherited};
    Layer layer;
    for (int key = 1; key <= Key::Count; ++key)
        layer.setState(typename Key::Value(key), cycle[(key - 1) % 3]);
    return layer;
}

} // namespace rooms_test
