#include "impl/UserPictureDeleteConfirmDialog.h"

#include "EntityPictureEditorNeeds.h"
#include "impl/common/Msg.h"

#include "widgets/button/MAction.h"

#include <QDebug>
#include <QLabel>

namespace entity_picture_editor_impl {

UserPictureDeleteConfirmDialog::UserPictureDeleteConfirmDialog(EntityPictureEditorNeeds *needs, QWidget *parent)
    : MMenu(parent)
    , m_needs(needs)
{
    setCenterAligned(true);
    // The menu's text rows are plain; the bold lines need a rich text label. The text is
    // the module's own.
    auto *text = new QLabel(createHtml(), this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    addWidget(text);

    auto *deleteAction = new MAction(Msg::del(), this);
    deleteAction->setDestructive(true);
    m_deleteAction = deleteAction;
    m_cancelAction = new MAction(Msg::cancel(), this);
    connect(m_deleteAction, &QAction::triggered, this, [needs = m_needs] {
        // Asked again now: the right may have gone while the question was shown.
        if (!needs || !needs->canUpdateEntityPicture()) {
            qWarning() << "Not deleting the picture: the user may not change it";
            return;
        }
        needs->updateEntityPicture(QImage());
    });
    addActions({m_deleteAction, m_cancelAction}, Qt::Horizontal);
}

QString UserPictureDeleteConfirmDialog::createHtml() const
{
    return QStringLiteral("<html>") + QStringLiteral("<body style=\"text-align: center; font-size: ")
           + QStringLiteral("9.5pt") + QStringLiteral(";\">") + Msg::deleteAvatarQuestion() + QStringLiteral("</body>")
           + QStringLiteral("</html>");
}

} // namespace entity_picture_editor_impl
