#pragma once

#include "widgets/button/MButton.h"

namespace text_message_editor_view_impl {

// The composer's send button; its icon and tool tip say whether it sends, updates or
// replies.
class SendTextMessageButton : public MButton
{
    Q_OBJECT

public:
    enum DisplayMode {
        Send = 0,
        Update = 1,
        Reply = 2,
    };

    explicit SendTextMessageButton(QWidget *parent);

    // A value outside the enumeration changes nothing.
    void setDisplayMode(int displayMode);
    int displayMode() const { return m_displayMode; }

private:
    int m_displayMode = -1;
};

} // namespace text_message_editor_view_impl
