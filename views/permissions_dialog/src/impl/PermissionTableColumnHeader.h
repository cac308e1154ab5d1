#pragma once

#include <QWidget>

class InfoButton;
class QLabel;

namespace permissions_dialog_impl {

// The head of one column of a permission table: its name, an information button with its
// description and a subscript; each part shows only when it has a text.
class PermissionTableColumnHeader : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionTableColumnHeader(QWidget *parent = nullptr);

    // The name is rich text: callers escape what they insert.
    void setHeaderName(const QString &text);
    void setDescription(const QString &text);
    void setHeaderSubscript(const QString &text);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *subscriptLabel() const { return m_subscriptLabel; }
    InfoButton *infoButton() const { return m_infoButton; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_nameLabel = nullptr;
    QLabel *m_subscriptLabel = nullptr;
    InfoButton *m_infoButton = nullptr;
};

} // namespace permissions_dialog_impl
