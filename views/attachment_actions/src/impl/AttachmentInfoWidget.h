#pragma once

#include <QWidget>

class MButton;
class MLabel;

namespace attachment_actions_impl {

// One row of the attachment info dialog: a title, the value elided to the width, and a
// button that copies the whole value.
class AttachmentInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AttachmentInfoWidget(QWidget *parent);

    void setTitle(const QString &title);
    void setInfo(const QString &info);

    QString info() const;
    MButton *copyButton() const { return m_copyButton; }

private:
    MLabel *m_titleLabel;
    MLabel *m_valueLabel;
    MButton *m_copyButton;
};

} // namespace attachment_actions_impl
