#pragma once

#include <QWidget>

namespace server_health_view_kit_impl {

// The choice of when to be reminded of the low disk space again: radio buttons, each
// carrying its interval in milliseconds as the property "RemindIntervalInMillis".
class RemindIntervalWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *RemindIntervalProperty = "RemindIntervalInMillis";
    static constexpr qint64 DayInMillis = 86'400'000;
    static constexpr qint64 WeekInMillis = 604'800'000;

    // A day (checked) and a week.
    explicit RemindIntervalWidget(QWidget *parent = nullptr);

    // Adds a choice below the others; the first one starts checked.
    void addRadio(const QString &text, qint64 remindIntervalInMillis);
    // The interval of the first checked choice; a day when none is.
    qint64 remindIntervalInMillis() const;
};

} // namespace server_health_view_kit_impl
