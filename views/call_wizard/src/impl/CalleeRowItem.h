#pragma once

#include "widgets/pile/PileWidgetItem.h"

#include <QList>

class ViewContext;

namespace call_wizard_impl {

class CalleesPileWidget;

// One row of the callee chooser; its widget exists only while the row is in view.
class CalleeRowItem : public PileWidgetItem
{
public:
    CalleeRowItem(qint64 roomId, const QList<qint64> &userIds, ViewContext *viewContext, CalleesPileWidget *pile);

    const QList<qint64> &userIds() const { return m_userIds; }
    void onViewportEnter() override;

private:
    qint64 m_roomId;
    QList<qint64> m_userIds;
    ViewContext *m_viewContext;
    CalleesPileWidget *m_pile;
};

} // namespace call_wizard_impl
