#pragma once

#include "TcpConnectionError.h"

#include <QList>
#include <QWidget>

class InfoButton;
class MLabel;

namespace user_login_dialog_impl {

// The recent TCP connection errors in one row: their names, and their texts and
// explanations behind an information button. Repeats in a row show once; the row is
// hidden while there are none.
class TcpConnectionErrorsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TcpConnectionErrorsWidget(QWidget *parent);

    void setErrors(const QList<TcpConnectionError> &errors);
    void clear();

    MLabel *namesLabel() const { return m_namesLabel; }
    InfoButton *infoButton() const { return m_infoButton; }
    // The information text as text (the button shows it as rich text).
    const QString &infoText() const { return m_infoText; }

private:
    MLabel *m_namesLabel;
    InfoButton *m_infoButton;
    QString m_infoText;
};

} // namespace user_login_dialog_impl
