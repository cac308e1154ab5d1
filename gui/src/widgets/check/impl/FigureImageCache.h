#pragma once

#include <QImage>

class MCheckBoxIconDrawer;

namespace mcheck_box_impl {

// Process-wide cache of drawn two-state figures, keyed by everything the drawer reads: the
// figure, size, device pixel ratio, state, animation progress and the palette colours the
// figures use. Many boxes share a handful of images, so a new box paints without drawing.
// Used from the GUI thread only; other threads draw afresh. Toggle switch frames in the
// middle of an animation are drawn afresh too: they are seen once.
class FigureImageCache
{
public:
    enum class Figure { CheckBox, RadioButton, RotarySwitch, UpDownSwitch, ToggleSwitch };

    // Total image bytes kept; the least recently used figures go first.
    static constexpr int MaxBytes = 1 << 20;

    static QImage image(const MCheckBoxIconDrawer &drawer, Figure figure);
    static QImage draw(const MCheckBoxIconDrawer &drawer, Figure figure);

    static int entryCount();
    static qsizetype totalBytes();
    static void clear();
};

} // namespace mcheck_box_impl
