#pragma once

#include <QWidget>

class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace admin_actions_impl {

// Gives the server a new unique identifier, after showing the server and its current id.
class ResetServerIdDialog : public QWidget
{
public:
    explicit ResetServerIdDialog(ViewContext *viewContext);

    static void popup(ViewContext *viewContext);
    static QString titleText();
    static QString explanationText();

    QString serverInfoText() const;
    void onResetButtonClicked();
    void onResponse(const client_server_protocol::Response &response);

    QSize sizeHint() const override;

private:
    ViewContext *m_viewContext;
};

} // namespace admin_actions_impl
