#pragma once

#include <QWidget>

class MButton;
class QLabel;

namespace user_self_registration_wizard_impl {

// A message that covers its parent page, opaque, until OK is clicked; it follows the
// page's size and deletes itself after OK.
class ErrorMessageOverlay : public QWidget
{
    Q_OBJECT

public:
    // The text is rich text: outside text goes through fromPlainText first.
    ErrorMessageOverlay(const QString &richText, QWidget *parent);

    // Outside text as rich text that shows it literally.
    static QString fromPlainText(const QString &text);

    QLabel *label() const { return m_label; }
    MButton *okButton() const { return m_okButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void adjustGeometry();

    QLabel *m_label;
    MButton *m_okButton;
};

} // namespace user_self_registration_wizard_impl
