#pragma once

#include "prime/FlatSet.h"
#include "widgets/mmenu/MMenu.h"

class ViewContext;

// A pop-up list of all users with their pictures and names under a search field; a click
// on a row toggles that user and announces the whole selection.
class SelectUsersMenu : public MMenu
{
    Q_OBJECT

public:
    static SelectUsersMenu *createImpl(ViewContext *viewContext, QWidget *parent);

signals:
    void selectedUserIdsChanged(const FlatSet<qint64> &userIds);

protected:
    explicit SelectUsersMenu(QWidget *parent);
};
