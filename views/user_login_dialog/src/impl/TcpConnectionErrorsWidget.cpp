/*
 * Turns a list of connection errors into one centred row: comma-separated names in an eliding
 * label, and the longer texts behind the information button. Label, stored text and button are
 * filled together and emptied together, so the three stay in step.
 */
#include "impl/TcpConnectionErrorsWidget.h"

#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QTextDocument>

namespace user_login_dialog_impl {

TcpConnectionErrorsWidget::TcpConnectionErrorsWidget(QWidget *parent)
    : QWidget(parent)
    , m_namesLabel(new MLabel(this))
    , m_infoButton(new InfoButton(this))
{
    m_namesLabel->setTextElidingEnabled(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(m_namesLabel);
    layout->addWidget(m_infoButton);
    layout->addStretch(1);
    hide();
}

void TcpConnectionErrorsWidget::setErrors(const QList<TcpConnectionError> &errors)
{
    QStringList names;
    QString info;
    // Points into the caller's list and is compared with the direct neighbour only: refused,
    // refused, timeout, refused gives three entries, as the last one does not follow its like.
    const TcpConnectionError *previous = nullptr;
    for (const TcpConnectionError &error : errors) {
        if (previous && *previous == error)
            continue;
        previous = &error;
        names.append(error.errorName());
        if (!info.isEmpty())
            info += QStringLiteral("\r\n\r\n");
        info += error.errorString();
        if (!info.endsWith(u'.'))
            info += u'.';
        info += u' ' + error.errorDescription();
    }
    m_namesLabel->setText(names.join(QStringLiteral(", ")));
    m_infoText = info;
    // The socket's texts are not markup.
    m_infoButton->setText(Qt::convertFromPlainText(info, Qt::WhiteSpaceNormal));
    setVisible(!errors.isEmpty());
}

void TcpConnectionErrorsWidget::clear()
{
    m_namesLabel->clear();
    m_infoText.clear();
    m_infoButton->clear();
    hide();
}

} // namespace user_login_dialog_impl
