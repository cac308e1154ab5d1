/*
 * Hides the concrete editor behind a factory, so hosts can build the window knowing nothing but
 * its abstract class.
 */
#include "EntityPictureEditor.h"

#include "impl/EntityPictureEditorImpl.h"

EntityPictureEditor::EntityPictureEditor(QWidget *parent)
    : QWidget(parent)
{
}

EntityPictureEditor *EntityPictureEditor::createInstance(EntityPictureEditorNeeds *needs, QWidget *parent)
{
    return new entity_picture_editor_impl::EntityPictureEditorImpl(needs, parent);
}
