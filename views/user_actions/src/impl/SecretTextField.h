#pragma once

#include <QWidget>

class MButton;
class QLineEdit;

namespace user_actions_impl {

// A read-only secret (a temporary password, a login link, a token): masked until the
// user reveals it, and copied as itself with the hint that keeps clipboard managers from
// recording it. The text is never logged.
class SecretTextField : public QWidget
{
    Q_OBJECT

public:
    SecretTextField(const QString &secret, QWidget *parent);

    QString secret() const;
    bool isRevealed() const;
    void setRevealed(bool isRevealed);
    void copyToClipboard() const;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    MButton *revealButton() const { return m_revealButton; }
    MButton *copyButton() const { return m_copyButton; }

private:
    QLineEdit *m_lineEdit;
    MButton *m_revealButton;
    MButton *m_copyButton;
};

} // namespace user_actions_impl
