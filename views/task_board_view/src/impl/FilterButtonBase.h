#pragma once

#include "widgets/button/MButton.h"

class ProfileUpdatedEvent;
class ViewContext;

namespace task_board_view_impl {

// A filter button of the tool bar: it names how many values of its attribute are
// selected (or "All") and opens the attribute's popup. The text follows the profile's
// task board section.
class FilterButtonBase : public MButton
{
    Q_OBJECT

public:
    FilterButtonBase(ViewContext *viewContext, QWidget *parent);

    // Sets the text from the stored selection.
    virtual void adjust();
    // The popup's content; a new parentless widget.
    virtual QWidget *createFilterWidget();

protected slots:
    virtual void onClicked();

protected:
    // The prefix followed by the number, or by "All" for none.
    void setCountText(const QString &prefix, qsizetype count);

    ViewContext *m_viewContext;

private:
    void onProfileUpdated(const ProfileUpdatedEvent &event);
};

} // namespace task_board_view_impl
