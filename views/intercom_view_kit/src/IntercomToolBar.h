#pragma once

#include <QWidget>

class ViewContext;

// The intercom controls of a room, shown in the room tool bar while my user is on the
// room's line.
class IntercomToolBar : public QWidget
{
    Q_OBJECT

public:
    static IntercomToolBar *createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

protected:
    using QWidget::QWidget;
};
