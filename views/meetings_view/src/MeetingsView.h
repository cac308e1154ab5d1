#pragma once

#include <QWidget>

class ViewContext;

// The meetings schedule of a profile: its meeting messages on day columns, filtered by
// room; one window per profile.
class MeetingsView : public QWidget
{
    Q_OBJECT

public:
    // Shows the profile's meetings window, or raises the open one.
    static void popup(ViewContext *viewContext);
    // The translated caption "Meetings".
    static QString captionText();

protected:
    explicit MeetingsView(QWidget *parent);
};
