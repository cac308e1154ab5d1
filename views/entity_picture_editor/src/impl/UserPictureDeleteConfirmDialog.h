#pragma once

#include "widgets/mmenu/MMenu.h"

#include <QPointer>

class EntityPictureEditorNeeds;

namespace entity_picture_editor_impl {

// "Delete your avatar?": Delete asks the host to remove the stored picture, Cancel does
// nothing.
class UserPictureDeleteConfirmDialog : public MMenu
{
    Q_OBJECT

public:
    UserPictureDeleteConfirmDialog(EntityPictureEditorNeeds *needs, QWidget *parent);

    QString createHtml() const;

    QAction *deleteAction() const { return m_deleteAction; }
    QAction *cancelAction() const { return m_cancelAction; }

private:
    QPointer<EntityPictureEditorNeeds> m_needs;
    QAction *m_deleteAction;
    QAction *m_cancelAction;
};

} // namespace entity_picture_editor_impl
