#pragma once

#include <QDate>
#include <QLocale>
#include <QWidget>

#include "widgets/tool_widget/ToolWidgetKey.h"

class DateInputDialog;
class MButton;
class MLabel;

// A date shown as text beside a calendar button that opens a date picker panel.
class MDateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit MDateEdit(QWidget *parent = nullptr);

    void setYearRange(int minimum, int maximum);
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    void setReadOnly(bool readOnly);
    void setDisplayFormat(const QString &format);
    void setDisplayFormat(QLocale::FormatType type);

    DateInputDialog *createDateInputDialog() const;

    // The key that names this field's picker among open panels.
    ToolWidgetKey dateInputDialogKey() const;
    // The open picker of this field, if any.
    DateInputDialog *findDateInputDialog() const;

    MLabel *label() const { return m_label; }
    MButton *calendarButton() const { return m_button; }

signals:
    void dateChanged(const QDate &date);

public slots:
    void refresh();
    void popupDateInputDialog();
    void onDateInputDialogAccepted(const QDate &date);

private:
    QDate m_date;
    int m_minYear = 1970;
    int m_maxYear = 2100;
    QString m_displayFormat;
    bool m_readOnly = false;
    MLabel *m_label;
    MButton *m_button;
};
