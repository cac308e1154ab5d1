#pragma once

#include <QList>
#include <QString>

class InteractiveConfirmationBox;
class ToolWidget;
class ToolWidgetKey;

namespace testkit {

class ViewClientProfile;

// Drives a view profile's actions as its user would: the profile's window is shown and
// active (boxes and tool windows need one), and every user-triggered request is followed
// by the shared request overlay, as the main widget does, so that refusals show. Tool
// widgets of the profile still open at the end are closed.
class ViewActionDriver
{
public:
    explicit ViewActionDriver(ViewClientProfile &profile);
    ~ViewActionDriver();
    ViewActionDriver(const ViewActionDriver &) = delete;
    ViewActionDriver &operator=(const ViewActionDriver &) = delete;

    // Shows and activates the profile's window again (another profile's window may have
    // taken the focus).
    void activate();

    // The confirmation boxes open over the profile's window, oldest first.
    QList<InteractiveConfirmationBox *> confirmationBoxes() const;
    // The newest box, once one is open; null after the timeout.
    InteractiveConfirmationBox *waitForConfirmationBox(int timeoutMs = 10000) const;
    // Ticks the pre-confirmation check box where it shows and chooses Yes; false (and
    // nothing sent) while Yes stays disabled.
    static bool confirm(InteractiveConfirmationBox *box);
    // The box's title and its question as plain text.
    static QString titleOf(const InteractiveConfirmationBox *box);
    static QString plainTextOf(const InteractiveConfirmationBox *box);

    // The open tool widget of the key's name and sub-key in this profile.
    ToolWidget *toolWidget(const QString &toolWidgetName) const;
    ToolWidget *toolWidget(const QString &toolWidgetName, qint64 id) const;

    // The server's text in the response error dialog of the overlay, once it shows (the
    // dialog is closed then); empty after the timeout.
    QString waitForResponseError(int timeoutMs = 10000);
    bool isResponseErrorShown() const;

private:
    ViewClientProfile &m_profile;
};

} // namespace testkit
