#pragma once

#include <QWidget>

class ConfigSection;
class OptionsPage;
class OptionsWidget;
class ViewContext;

// The left-hand column of a profile's tab: my user, the tool bar and the room list.
class NavigationPane : public QWidget
{
    Q_OBJECT

public:
    static NavigationPane *createImpl(ViewContext *viewContext, QWidget *parent);
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);
    // A new default of the pane's per-profile section, for registering it; the caller owns it.
    static ConfigSection *createConfig();

protected:
    explicit NavigationPane(QWidget *parent);
};
