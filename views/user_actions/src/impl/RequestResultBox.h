#pragma once

#include <QWidget>

class QLabel;

namespace user_actions_impl {

// A titled message with an OK button: the outcome page of the user account dialogs. What
// OK does is the owner's.
class RequestResultBox : public QWidget
{
    Q_OBJECT

public:
    RequestResultBox(const QString &title, const QString &text, QWidget *parent);

    QLabel *textLabel() const { return m_textLabel; }

signals:
    void done();

private:
    QLabel *m_textLabel;
};

} // namespace user_actions_impl
