/*
 * Opens the picture editor of one room when triggered. The key joins a fixed name, the profile and
 * the room id, so editors of different rooms stay apart, and the editor is built by a factory
 * passed to ToolWidget::popup.
 */
#include "impl/EditRoomPictureAction.h"

#include "impl/Msg.h"
#include "impl/edit_room_picture/EntityPictureEditorNeedsImpl.h"

#include "EntityPictureEditor.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace room_actions_impl {

EditRoomPictureAction::EditRoomPictureAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::editPicture(), Msg::editRoomPicture(), viewContext, parent)
    , m_roomId(roomId)
{
    setPermissionWatcher(new ModeratePublicRoomPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                                 viewContext->model()->engine(), this));
}

void EditRoomPictureAction::onTriggered()
{
    ToolWidgetOptions options;
    const ApplicationConfig *config = ApplicationConfig::global();
    // Without a global configuration the option is false, as it is in any view mode other than
    // Split.
    options.setInToolWindowIfOnDesktop(config && GeneralConfig::getFrom(config).m_viewMode == ViewMode::Split);
    const ToolWidgetKey key(QStringLiteral("RoomPictureEditor"), viewContext()->profile()->profileName(), m_roomId);
    ToolWidget::popup([this] { return createRoomPictureEditor(); }, viewContext()->hostForToolWidget(), key, options);
}

QWidget *EditRoomPictureAction::createRoomPictureEditor()
{
    // The editor needs this object at its creation, so it starts without a parent. It is handed to
    // the editor below and is then deleted with it; without that step nothing here would free it.
    auto *needs = new EntityPictureEditorNeedsImpl(m_roomId, viewContext(), nullptr);
    EntityPictureEditor *editor = EntityPictureEditor::createInstance(needs, viewContext()->hostForToolWidget());
    editor->setWindowTitle(text());
    needs->setParent(editor);
    return editor;
}

} // namespace room_actions_impl
