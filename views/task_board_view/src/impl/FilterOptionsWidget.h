#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "ViewContext.h"

class MCheckBox;
class RefreshTimer;

namespace task_board_view_impl {

// A column of check boxes, one per value of an attribute, that stores the checked values
// in the profile's task board section. Toggles reach the section through a refresh
// timer; a save still pending when the widget hides or goes away runs then.
class FilterOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    FilterOptionsWidget(ViewContext *viewContext, QWidget *parent);

    virtual QString title() const = 0;
    virtual void save() = 0;

    MCheckBox *addFilterOption(const QString &text, const QVariant &id, bool checked);
    void layoutOptions();
    const QList<MCheckBox *> &allOptions() const { return m_options; }
    void setAllOptionsChecked(bool checked);
    bool isAllOptionsChecked() const;
    QList<QVariant> checkedOptionsIds() const;
    MCheckBox *findOption(const QVariant &id) const;
    RefreshTimer *refreshTimer() const { return m_refreshTimer; }

signals:
    void optionsChanged();

public slots:
    void onOptionsChanged();

protected:
    bool event(QEvent *event) override;
    // Runs the save the refresh timer still holds; subclasses call it from their
    // destructors, while their save is still theirs.
    void savePendingChanges();

    // Null once the profile's context is gone (its main widget closing with this popup).
    QPointer<ViewContext> m_viewContext;

private:
    RefreshTimer *m_refreshTimer;
    QList<MCheckBox *> m_options;
};

} // namespace task_board_view_impl
