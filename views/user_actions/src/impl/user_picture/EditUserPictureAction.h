#pragma once

#include "InteractiveAction.h"

#include <QImage>

namespace user_actions_impl {

// Opens the picture editor on the user's picture, or on a picture the user dropped.
class EditUserPictureAction : public InteractiveAction
{
    Q_OBJECT

public:
    EditUserPictureAction(qint64 userId, ViewContext *viewContext, const QImage &initialPicture, QObject *parent);
    EditUserPictureAction(qint64 userId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
    QWidget *createUserPictureEditor();

private:
    qint64 m_userId;
    QImage m_initialPicture;
};

} // namespace user_actions_impl
