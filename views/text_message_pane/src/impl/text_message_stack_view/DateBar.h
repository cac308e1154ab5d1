/*
 * Declares a widget that shows one date as text and refits its label when its own font changes.
 */
#pragma once

#include <QDate>
#include <QWidget>

class MLabel;

namespace text_message_pane_impl {

// A day's date between two rules.
class DateBar : public QWidget
{
    Q_OBJECT

public:
    DateBar(const QDate &date, QWidget *parent);

    QString text() const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateLabelFont();

    MLabel *m_label;
};

} // namespace text_message_pane_impl
