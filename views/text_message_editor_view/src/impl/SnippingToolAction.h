#pragma once

#include "InteractiveAction.h"

class QImage;

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// "Snipping Tool": a screen region becomes an image waiting in the composer. Hidden where
// the screen cannot be snipped (Wayland).
class SnippingToolAction : public InteractiveAction
{
    Q_OBJECT

public:
    SnippingToolAction(TextMessageEditorViewImpl *composer, QObject *parent);

    bool isPermissionGranted() const override;
    void refresh() override;
    void onTriggered() override;

private:
    void onScreenshotReady(const QImage &image);

    TextMessageEditorViewImpl *m_composer;
};

} // namespace text_message_editor_view_impl
