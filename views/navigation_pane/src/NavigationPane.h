#pragma once

#include <QWidget>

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

protected:
    explicit NavigationPane(QWidget *parent);
};
