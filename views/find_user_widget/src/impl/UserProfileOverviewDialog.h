#pragma once

#include <QWidget>

class UserProfileFieldsForm;
class ViewContext;

namespace find_user_widget_impl {

// A read-only view of a found user's profile fields.
class UserProfileOverviewDialog : public QWidget
{
    Q_OBJECT

public:
    UserProfileOverviewDialog(qint64 userId, ViewContext *viewContext);

    // One overview per profile: asking again raises the open one.
    static void popup(qint64 userId, ViewContext *viewContext);

    QSize sizeHint() const override;
    UserProfileFieldsForm *form() const { return m_form; }

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    UserProfileFieldsForm *m_form;
};

} // namespace find_user_widget_impl
