#pragma once

#include <QWidget>

namespace media_device_view_kit_impl {

// The live level of a tested device as a bar of ten segments.
class SignalLevelWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SignalLevelWidget(QWidget *parent);

    double value() const { return m_value; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setValue(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value = 0;
};

} // namespace media_device_view_kit_impl
