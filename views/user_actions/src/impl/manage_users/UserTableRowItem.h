#pragma once

#include "widgets/pile/PileWidgetItem.h"

#include <QList>
#include <QString>

class ViewContext;

namespace user_actions_impl {

// One row of the users grid; its widget is built when it enters the viewport and goes
// when it leaves.
class UserTableRowItem : public PileWidgetItem
{
public:
    UserTableRowItem(const QList<qint64> &userIds, int numberOfColumns, ViewContext *viewContext,
                     const QString &searchPhrase, PileWidget *pileWidget);
    ~UserTableRowItem() override;

    const QList<qint64> &userIds() const { return m_userIds; }
    void onViewportEnter() override;
    void onViewportLeave() override;

private:
    QList<qint64> m_userIds;
    int m_numberOfColumns;
    ViewContext *m_viewContext;
    QString m_searchPhrase;
};

} // namespace user_actions_impl
