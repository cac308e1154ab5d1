#pragma once

#include <QWidget>

class ViewContext;

// A developer panel of one profile: starts a synchronisation, or deletes random users,
// rooms or runs of text messages from the local copy only.
class TestSuitePanel : public QWidget
{
    Q_OBJECT

public:
    // Shows the profile's panel, or raises the open one.
    static void popup(ViewContext *viewContext);

protected:
    explicit TestSuitePanel(QWidget *parent);
};
