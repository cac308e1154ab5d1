#pragma once

#include <QMenuBar>

class ViewContext;

namespace overall_menu_maker_impl {

// File, View, Tools, Administration and Help of a profile's main widget.
class MainWidgetMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    MainWidgetMenuBar(ViewContext *viewContext, QWidget *parent);
};

} // namespace overall_menu_maker_impl
