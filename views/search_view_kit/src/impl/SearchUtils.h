#pragma once

#include <QtGlobal>

class ViewContext;

namespace search_view_kit_impl {

class SearchUtils
{
public:
    // Asks the view context to show the room's current hit, by the kind of the hit.
    static void showCurrentSearchResult(ViewContext *viewContext, qint64 roomId);
};

} // namespace search_view_kit_impl
