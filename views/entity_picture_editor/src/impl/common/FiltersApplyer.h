#pragma once

#include "impl/common/FilterId.h"

class QImage;

namespace entity_picture_editor_impl {

class FiltersApplyer
{
public:
    FiltersApplyer() = delete;

    // The filter's pixel operation in place; NoFilter and unknown values do nothing.
    static void applyFilter(QImage *image, FilterId filterId);
    // Whether applying the filter changes pixels at all.
    static bool isEffective(FilterId filterId);
};

} // namespace entity_picture_editor_impl
