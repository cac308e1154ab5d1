#pragma once

#include <QMenuBar>

class GlobalActions;

namespace overall_menu_maker_impl {

// The application-wide entries only, before a profile's first login.
class WelcomeWidgetMenuBar : public QMenuBar
{
public:
    WelcomeWidgetMenuBar(GlobalActions *globalActions, QWidget *parent);
};

} // namespace overall_menu_maker_impl
