#pragma once

#include "widgets/button/MButtonStyle.h"

namespace text_message_editor_view_impl {

// The voice message preview's flat buttons: 20 dip icons, no padding, no background.
class VoiceMessagePreviewButtonsStyle : public MButtonStyleLightLarge
{
    Q_OBJECT

public:
    static VoiceMessagePreviewButtonsStyle *global();

    QColor textColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
};

} // namespace text_message_editor_view_impl
