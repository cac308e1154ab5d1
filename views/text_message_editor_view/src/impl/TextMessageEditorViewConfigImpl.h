#pragma once

#include "TextMessageEditorViewConfig.h"

class ConfigUpdatedEvent;
class ViewContext;

namespace text_message_editor_view_impl {

// The composer's settings for its edit control: the Enter key and fonts of the common
// configuration, and the permission to send pasted or dropped files.
class TextMessageEditorViewConfigImpl : public TextMessageEditorViewConfig
{
    Q_OBJECT

public:
    TextMessageEditorViewConfigImpl(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext,
                                    QObject *parent);

    EnterKeyBehavior enterKeyBehavior() const override;
    QFont font(const QPaintDevice *device) const override;
    QFont monospacedFont(const QPaintDevice *device) const override;
    Qt::LayoutDirection layoutDirection() const override;
    void setLayoutDirection(Qt::LayoutDirection direction) override;
    bool isSymbolicEmoticonsReplaceEnabled() const override;
    bool isSendFilesAllowed() const override;
    bool isMMenuContextMenuEnabled() const override;

    void onConfigUpdated(const ConfigUpdatedEvent &event);

private:
    qint64 m_roomId;
    qint64 m_parentTextMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_editor_view_impl
