#pragma once

#include <QWidget>

class ChangeUserPasswordForm;
class ToolWidget;
class ViewContext;

namespace main_widget_impl {

// Asks the own user for a new password when the server demands one; on success the new
// password is stored in the profile and the profile logs in again with it.
class ForceUserChangePasswordDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ForceUserChangePasswordDialog(ViewContext *viewContext);

    // The one dialog of the profile, opened or raised.
    static ToolWidget *popup(ViewContext *viewContext);
    static ToolWidget *find(ViewContext *viewContext);
    static QString titleText();
    static QString explanationText();

    ChangeUserPasswordForm *form() const { return m_form; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private slots:
    void onNetworkStateChanged();
    void onResetUserPasswordFormDone();

private:
    ViewContext *m_viewContext;
    ChangeUserPasswordForm *m_form;
};

} // namespace main_widget_impl
