#pragma once

#include <QWidget>

class ViewContext;

// The task board of a profile: its issues as sticky notes in one column per status, under
// a bar of sort, filter and export controls. One window per profile.
class TaskBoardView : public QWidget
{
    Q_OBJECT

public:
    // Shows the profile's board, raising the open one.
    static void popup(ViewContext *viewContext);
    static QString captionText();

    explicit TaskBoardView(QWidget *parent);

    QSize sizeHint() const override;
};
