#pragma once

#include "CallBadge.h"
#include "impl/call_badge/CallBadgeWidget.h"

#include <QPointer>

class ModelEvent;

namespace call_view_kit_impl {



// Keeps a badge widget over the parent while the user's call state in the room asks for
// one, sized and placed by the parent's size.
class CallBadgeImpl : public CallBadge
{
    Q_OBJECT
public:
    static constexpr int MaxSizeDip = 48;
    static constexpr int MinSizeDip = 8;

    CallBadgeImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);

    CallBadgeWidget *badgeWidget() const { return m_badgeWidget; }
    bool isBadgeWidgetRequired() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onModelEvent(const ModelEvent &event);
    void refresh();
    void updateGeometry();

    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    QPointer<CallBadgeWidget> m_badgeWidget;
};

} // namespace call_view_kit_impl
