#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class ModelEvent;

class ViewContext;

namespace call_view_kit_impl {

// The badge itself: the state's disc (or a dialing indicator), the shrinking ring of the
// state's time-out, and the call menu on a click.
class CallBadgeWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RepaintIntervalMs = 50;

    CallBadgeWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    QTimer *repaintTimer() const { return m_repaintTimer; }
    bool isMyOutgoingDialing() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void onModelEvent(const ModelEvent &event);
    void refresh();

    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    QPointer<QTimer> m_repaintTimer;
};

} // namespace call_view_kit_impl
