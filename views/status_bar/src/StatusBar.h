#pragma once

#include <QStatusBar>

class ViewContext;

// The strip at the bottom of the main window: the current profile's connection state,
// UDP channel and traffic.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    // A new status bar for the profile; the main window installs it and takes it.
    static StatusBar *createImpl(ViewContext *viewContext, QWidget *parent);

protected:
    explicit StatusBar(QWidget *parent);
};
