#pragma once

#include "impl/AbstractMenuPane.h"

class MMenu;
class ViewContext;

namespace overall_menu_maker_impl {

class MenuPaneToolBar;

// A room shown large over a grid of its context menu's entries and More.
class RoomMenuPane : public AbstractMenuPane
{
    Q_OBJECT

public:
    static MMenu *popup(qint64 roomId, ViewContext *viewContext);

    RoomMenuPane(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    MenuPaneToolBar *toolBar() const { return m_toolBar; }

private:
    MenuPaneToolBar *createToolBar(qint64 roomId, ViewContext *viewContext);

    MenuPaneToolBar *m_toolBar = nullptr;
};

} // namespace overall_menu_maker_impl
