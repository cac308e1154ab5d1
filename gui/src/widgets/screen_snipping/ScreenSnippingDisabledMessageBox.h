#pragma once

#include "widgets/message_box/MMessageBox.h"

// Tells the user that screen capture is not permitted.
class ScreenSnippingDisabledMessageBox : public MMessageBox
{
public:
    ScreenSnippingDisabledMessageBox(const QString &text, QWidget *parent = nullptr);

    static void popup(const QString &text, QWidget *widget);

    QSize sizeHint() const override;

private:
    QString m_text;
};
