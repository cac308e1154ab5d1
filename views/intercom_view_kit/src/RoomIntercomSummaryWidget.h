#pragma once

#include <QWidget>

class Model;

namespace intercom_view_kit_impl {
class RoomIntercomSummaryIndicator;
}

// Hosts the intercom summary strip of one room (a room item of the room list).
class RoomIntercomSummaryWidget : public QWidget
{
    Q_OBJECT

public:
    RoomIntercomSummaryWidget(qint64 roomId, Model *model, QWidget *parent);

    intercom_view_kit_impl::RoomIntercomSummaryIndicator *indicator() const { return m_indicator; }
    void setIndicatorSizeInDip(int size);
    void setVerticalCentringEnabled(bool enabled);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    intercom_view_kit_impl::RoomIntercomSummaryIndicator *m_indicator;
};
