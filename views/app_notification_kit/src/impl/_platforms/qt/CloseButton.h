#pragma once

#include <QAbstractButton>

namespace app_notification_kit_impl {

// The cross in a popup's top right corner, highlighted under the mouse.
class CloseButton : public QAbstractButton
{
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace app_notification_kit_impl
