/*
 * Supplies the edit control with its settings, read from the global configuration at each call and
 * not cached here. When the configuration changes, onConfigUpdated() compares the two sections
 * used here and emits updated() if one of them differs, upon which a listener can ask again. The
 * permission to send files is worked out from the model on request and has no part in that signal.
 */
#include "impl/TextMessageEditorViewConfigImpl.h"

#include "Model.h"
#include "TextMessage.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "typography/FontUtil.h"
#include "typography/Typography.h"

#include <QDebug>

namespace text_message_editor_view_impl {

TextMessageEditorViewConfigImpl::TextMessageEditorViewConfigImpl(qint64 roomId, qint64 parentTextMessageId,
                                                                 ViewContext *viewContext, QObject *parent)
    : TextMessageEditorViewConfig(parent)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_viewContext(viewContext)
{
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &TextMessageEditorViewConfigImpl::onConfigUpdated);
}

EnterKeyBehavior TextMessageEditorViewConfigImpl::enterKeyBehavior() const
{
    // The configuration stores the behaviour as a plain number, which is turned into the
    // enumeration here.
    return EnterKeyBehavior::fromInt(TextMessageEditorConfig::getFrom(ApplicationConfig::global()).m_enterKeyBehavior);
}

QFont TextMessageEditorViewConfigImpl::font(const QPaintDevice *device) const
{
    const FontsAndUiScaleConfig &config = FontsAndUiScaleConfig::getFrom(ApplicationConfig::global());
    // Starts from the body font for the given device, then replaces the family and scales the
    // size. A zoom of 125 percent gives the factor 1.25; dividing by 100.0 and not by 100 keeps
    // the fraction.
    QFont font = Typography::global()->bodyFont(device);
    font.setFamily(config.textMessageFontFamily());
    FontUtil::scaleFontSize(config.m_textMessageFontZoomPercent / 100.0, &font);
    return font;
}

QFont TextMessageEditorViewConfigImpl::monospacedFont(const QPaintDevice *device) const
{
    const FontsAndUiScaleConfig &config = FontsAndUiScaleConfig::getFrom(ApplicationConfig::global());
    QFont font = Typography::global()->bodyFont(device);
    // Built in the same way as font(), but with its own family and its own zoom, so the two fonts
    // can differ in size.
    font.setFamily(config.monospacedFontFamily());
    FontUtil::scaleFontSize(config.m_monospacedFontZoomPercent / 100.0, &font);
    return font;
}

Qt::LayoutDirection TextMessageEditorViewConfigImpl::layoutDirection() const
{
    return Qt::LeftToRight;
}

void TextMessageEditorViewConfigImpl::setLayoutDirection(Qt::LayoutDirection)
{
    qCritical() << "Implement me!";
}

bool TextMessageEditorViewConfigImpl::isSymbolicEmoticonsReplaceEnabled() const
{
    return false;
}

bool TextMessageEditorViewConfigImpl::isSendFilesAllowed() const
{
    Model *model = m_viewContext->model();
    // The watcher lives only for this call and has no parent; it is used to read the permission
    // once. The second argument tells whether the composer writes into a thread or into the room
    // itself.
    const CreateAttachmentWithNewTextMessagePermissionWatcher watcher(
        m_roomId, TextMessage::isParentTextMessageIdDefined(m_parentTextMessageId), model->myUserId(),
        model->engine(), nullptr);
    return watcher.permission().isGranted();
}

bool TextMessageEditorViewConfigImpl::isMMenuContextMenuEnabled() const
{
    return true;
}

void TextMessageEditorViewConfigImpl::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // Configuration updates that touch other sections are dropped here, so the edit control is not
    // refreshed for nothing. A new setting read from another section needs its own comparison.
    if (TextMessageEditorConfig::getFrom(event.oldConfigSections())
            != TextMessageEditorConfig::getFrom(event.newConfigSections())
        || FontsAndUiScaleConfig::getFrom(event.oldConfigSections())
            != FontsAndUiScaleConfig::getFrom(event.newConfigSections()))
        emit updated();
}

} // namespace text_message_editor_view_impl
