#pragma once

#include "widgets/mmenu/MMenu.h"

class ViewContext;

namespace intercom_view_kit_impl {

// The intercom tool bar's right-click menu: the developer options.
class IntercomContextMenu : public MMenu
{
    Q_OBJECT

public:
    IntercomContextMenu(ViewContext *viewContext, QWidget *parent);

    static IntercomContextMenu *popup(ViewContext *viewContext);
};

} // namespace intercom_view_kit_impl
