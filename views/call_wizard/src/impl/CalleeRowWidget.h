#pragma once

#include <QList>
#include <QWidget>

class ViewContext;

namespace call_wizard_impl {

class CalleesPileWidget;

// The callees of one row side by side, in the pile's viewport.
class CalleeRowWidget : public QWidget
{
    Q_OBJECT

public:
    CalleeRowWidget(qint64 roomId, const QList<qint64> &userIds, ViewContext *viewContext, CalleesPileWidget *pile);
};

} // namespace call_wizard_impl
