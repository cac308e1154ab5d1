#pragma once

#include "prime/FlatSet.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class MCheckBoxesGroup;
class UserSelectionItemWidget;
class ViewContext;

// A set of users as items with a check figure, picture and name, of which the user picks
// some (check boxes) or exactly one (radio buttons). Filling it and presetting the
// selection emit nothing; every toggle made by the user emits edited.
class UserSelectionWidget : public QWidget
{
    Q_OBJECT

public:
    UserSelectionWidget(ViewContext *viewContext, QWidget *parent);

    // Replaces all items, one per id in ascending order, none ticked.
    void setUsers(const FlatSet<qint64> &userIds);
    // Ticks exactly the listed users that have an item.
    void setSelectedUsers(const FlatSet<qint64> &userIds);
    FlatSet<qint64> selectedUsers() const;
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    bool isMultiSelectionEnabled() const { return m_exclusiveGroup.isNull(); }
    void setMultiSelectionEnabled(bool enabled);
    QList<UserSelectionItemWidget *> items() const;

signals:
    void edited();

private:
    void relayout();

    ViewContext *m_viewContext;
    QPointer<MCheckBoxesGroup> m_exclusiveGroup;
    bool m_selectable = true;
};
