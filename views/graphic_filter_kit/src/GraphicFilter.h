#pragma once

class QImage;

namespace graphic_filter_kit {

// A pixel filter with its one parameter, applied in place to an image. Filters hold no
// state between calls and may run on any thread, each on an image of its own.
class GraphicFilter
{
public:
    virtual ~GraphicFilter() = default;
    virtual void apply(QImage *image) const = 0;
};

} // namespace graphic_filter_kit
