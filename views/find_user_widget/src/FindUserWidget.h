#pragma once

#include <QList>
#include <QWidget>

class QAction;
class ViewContext;

// The panel that finds users and lists them, one row each, with a bar of buttons for
// actions on the user. It knows no actions itself: for every row it asks its host, whose
// slot (connected directly) appends new parentless actions to the list it is handed; the
// panel takes them over, each with the button that shows it.
class FindUserWidget : public QWidget
{
    Q_OBJECT

public:
    static FindUserWidget *createImpl(ViewContext *viewContext, QWidget *parent);

signals:
    void createUserActionsRequested(qint64 userId, QList<QAction *> *actions);

protected:
    explicit FindUserWidget(QWidget *parent);
};
