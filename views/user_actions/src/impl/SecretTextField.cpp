/*
 * Shows a secret in a read-only line edit with one button to reveal or mask it and another to copy
 * it. The line edit holds all the state: its text is the secret and its echo mode tells whether it
 * is revealed.
 */
#include "impl/SecretTextField.h"

#include "impl/Msg.h"

#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>

namespace user_actions_impl {

SecretTextField::SecretTextField(const QString &secret, QWidget *parent)
    : QWidget(parent)
    , m_lineEdit(new QLineEdit(secret, this))
    , m_revealButton(new MButton(Msg::showSecret(), this))
    , m_copyButton(new MButton(Glyphs::copyText(), this))
{
    m_lineEdit->setReadOnly(true);
    m_lineEdit->setCursorPosition(0);
    m_revealButton->setObjectName(QStringLiteral("revealButton"));
    m_copyButton->setObjectName(QStringLiteral("copyButton"));
    m_copyButton->setToolTip(TrCommon::copyToClipboard());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lineEdit, 1);
    layout->addWidget(m_revealButton);
    layout->addWidget(m_copyButton);
    // Starts masked. The call also sets the matching button label, so it needs the line edit and
    // the button to exist.
    setRevealed(false);
    connect(m_revealButton, &MButton::clicked, this, [this] { setRevealed(!isRevealed()); });
    connect(m_copyButton, &MButton::clicked, this, &SecretTextField::copyToClipboard);
}

QString SecretTextField::secret() const
{
    // text() returns the real content even while the field shows mask characters, so copying works
    // without revealing.
    return m_lineEdit->text();
}

bool SecretTextField::isRevealed() const
{
    // Read from the echo mode, so no separate flag can drift from what is on screen.
    return m_lineEdit->echoMode() == QLineEdit::Normal;
}

void SecretTextField::setRevealed(bool isRevealed)
{
    m_lineEdit->setEchoMode(isRevealed ? QLineEdit::Normal : QLineEdit::Password);
    m_revealButton->setText(isRevealed ? Msg::hideSecret() : Msg::showSecret());
    // Back to the start, so that a secret longer than the field shows its beginning.
    m_lineEdit->setCursorPosition(0);
}

void SecretTextField::copyToClipboard() const
{
    auto *data = new QMimeData;
    // Goes through secret() because the line edit's own copy does nothing in Password mode.
    data->setText(secret());
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // The clipboard takes ownership of the data, so it must not be deleted here. Only the ordinary
    // clipboard is written, not the mouse selection.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace user_actions_impl
