#pragma once

#include <QMetaType>

namespace entity_picture_editor_impl {

enum class AdjustmentMinifiedViewState {
    // Only the adjustment's icon button shows.
    Collapsed = 0,
    // The back button, name, slider, value and unit show.
    ControlsShown = 1,
};

} // namespace entity_picture_editor_impl

Q_DECLARE_METATYPE(entity_picture_editor_impl::AdjustmentMinifiedViewState)
