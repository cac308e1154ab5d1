#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class MCheckBox;
class ViewContext;

// Picks a set of users among all users of the profile: a search field, the All and None
// links and a table of check boxes in columns, optionally led by a check box of the
// caller's. The selection is announced whole, only when it changes.
class SelectUsersWidget : public QWidget
{
    Q_OBJECT

public:
    // Offers every user at once; nothing selected.
    static SelectUsersWidget *createImpl(ViewContext *viewContext, QWidget *parent);

    virtual FlatSet<qint64> selectedUserIds() const = 0;
    // Users that are not offered are dropped.
    virtual void setSelectedUserIds(const FlatSet<qint64> &userIds) = 0;
    // Installs the caller's extra check box (taking it over), or removes it with null.
    virtual void setCustomCheckbox(MCheckBox *checkBox) = 0;

signals:
    void selectedUsersIdsChanged(const FlatSet<qint64> &userIds);

protected:
    explicit SelectUsersWidget(QWidget *parent);
};
