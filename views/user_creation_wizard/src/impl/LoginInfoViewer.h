#pragma once

#include <QWidget>

class MButton;
class QLabel;
class QTextBrowser;
class ViewContext;

namespace user_creation_wizard_impl {

// A labelled text the administrator hands to the new user (the login information or the
// login link), with a copy button and, for a link, a test button. The text holds the
// password: it is shown masked until revealed, copied with the hint that keeps clipboard
// managers from recording it, and never logged.
class LoginInfoViewer : public QWidget
{
    Q_OBJECT

public:
    LoginInfoViewer(ViewContext *viewContext, QWidget *parent);

    void setLabelText(const QString &text);
    // The text itself and its form with the password masked.
    void setLoginInfoText(const QString &text, const QString &maskedText);
    const QString &loginInfoText() const { return m_text; }
    // Only a viewer of a link offers "Test".
    void setTestable(bool isTestable);

    bool isRevealed() const { return m_isRevealed; }
    void setRevealed(bool isRevealed);
    void copyToClipboard() const;
    // Hands the link to the desktop's URL handler, which gives it to the application's
    // own URL command intake.
    void test() const;

    QLabel *label() const { return m_label; }
    MButton *testButton() const { return m_testButton; }
    MButton *revealButton() const { return m_revealButton; }
    MButton *copyButton() const { return m_copyButton; }
    QTextBrowser *textBrowser() const { return m_textBrowser; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showText();
    void adjustTextBrowserHeight();

    QString m_text;
    QString m_maskedText;
    bool m_isRevealed = false;
    QLabel *m_label;
    MButton *m_testButton;
    MButton *m_revealButton;
    MButton *m_copyButton;
    QTextBrowser *m_textBrowser;
};

} // namespace user_creation_wizard_impl
