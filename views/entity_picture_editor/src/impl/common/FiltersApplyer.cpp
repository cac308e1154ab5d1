/*
 * Applies a colour filter in place by building the filter object for the id and running it once. A
 * new filter needs a case in the switch and an entry in FilterId::all(), or isEffective and
 * applyFilter disagree.
 */
#include "impl/common/FiltersApplyer.h"

#include "AdditiveFilter.h"
#include "GrayscaleFilter.h"
#include "SepiaFilter.h"

#include <QImage>

namespace entity_picture_editor_impl {

using namespace graphic_filter_kit;

void FiltersApplyer::applyFilter(QImage *image, FilterId filterId)
{
    switch (filterId.value()) {
    case FilterId::CoolTint:
        AdditiveFilter(0xFF001428).apply(image);
        break;
    case FilterId::WarmTint:
        AdditiveFilter(0xFF280A00).apply(image);
        break;
    case FilterId::Sepia:
        SepiaFilter().apply(image);
        break;
    case FilterId::Grayscale:
        GrayscaleFilter().apply(image);
        break;
    default:
        break;
    }
}

bool FiltersApplyer::isEffective(FilterId filterId)
{
    // The list test turns away ids built from an unknown number, such as FilterId(9).
    // TransformImageTask asks this first to spare a format conversion.
    return filterId != FilterId::NoFilter && FilterId::all().contains(filterId);
}

} // namespace entity_picture_editor_impl
