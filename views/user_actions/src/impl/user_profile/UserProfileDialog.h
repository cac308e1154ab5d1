#pragma once

#include <QWidget>

class ViewContext;

namespace user_actions_impl {

class UserProfileFieldsWidget;
class UserPictureControlWidget;

// One user's picture, account settings entry and profile fields. Closing with unsaved
// edits asks whether to save them; a save keeps the dialog open until the server answers.
class UserProfileDialog : public QWidget
{
    Q_OBJECT

public:
    UserProfileDialog(qint64 userId, ViewContext *viewContext);
    static void popup(qint64 userId, ViewContext *viewContext);

    UserProfileFieldsWidget *fieldsWidget() const { return m_fieldsWidget; }
    UserPictureControlWidget *pictureControl() const { return m_pictureControl; }
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onUnsavedChangesAnswered(bool save);

    UserProfileFieldsWidget *m_fieldsWidget;
    UserPictureControlWidget *m_pictureControl;
    bool m_isClosingAfterSave = false;
};

} // namespace user_actions_impl
