/*
 * Supplies the look shared by the buttons of the voice message preview. The object keeps no state
 * of its own: colors are worked out from the button passed in, so one instance serves them all.
 */
#include "impl/VoiceMessagePreviewButtonsStyle.h"

#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"

#include <QCoreApplication>

namespace text_message_editor_view_impl {

VoiceMessagePreviewButtonsStyle *VoiceMessagePreviewButtonsStyle::global()
{
    // Created on first use and not deleted, so buttons can keep the pointer until the program
    // ends.
    static auto *instance = new VoiceMessagePreviewButtonsStyle();
    return instance;
}

QColor VoiceMessagePreviewButtonsStyle::textColor(const MButton *button) const
{
    const MPalette *palette = MPalette::instance(button);
    // Checked first, so a disabled button does not light up under the mouse.
    if (!button->isEnabled())
        return palette->text(5);
    // A button without a click watcher counts as not hovered and gets text level 1; a hovered one
    // gets level 0.
    return palette->text(button->clickWatcher() && button->clickWatcher()->isMouseOverTarget() ? 0 : 1);
}

QColor VoiceMessagePreviewButtonsStyle::bgColor(const MButton *) const
{
    return Qt::transparent;
}

QSize VoiceMessagePreviewButtonsStyle::iconSizeInDip() const
{
    return QSize(20, 20);
}

QMargins VoiceMessagePreviewButtonsStyle::paddingInDip() const
{
    return QMargins();
}

} // namespace text_message_editor_view_impl
