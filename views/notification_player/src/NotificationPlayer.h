#pragma once

#include <QObject>

class OptionsPage;
class OptionsWidget;
class ViewContext;

// The notifications of one profile: sounds, desktop notifications or popups for new text
// messages, attachments and nudges of other users, chosen by the profile's settings and
// the user's presence; and the page of those settings.
class NotificationPlayer : public QObject
{
    Q_OBJECT

public:
    explicit NotificationPlayer(QObject *parent);

    // The profile's player, made on first use as a child of the context.
    static NotificationPlayer *instance(ViewContext *viewContext);
    // The "Notifications" page of the profile's options; the options dialog owns it.
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);
};
