#pragma once

#include <QWidget>

class MLabel;
class QVBoxLayout;

namespace screen_sharing_wizard_impl {

// A rounded frame with an optional title and one content widget.
class GroupBoxWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GroupBoxWidget(QWidget *parent);

    QString title() const;
    void setTitle(const QString &title);
    MLabel *titleLabel() const { return m_titleLabel; }
    QWidget *contentWidget() const { return m_contentWidget; }
    // Null installs an empty widget; the former content is deleted.
    void setContentWidget(QWidget *contentWidget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
    MLabel *m_titleLabel;
    QWidget *m_contentWidget;
};

} // namespace screen_sharing_wizard_impl
