#pragma once

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/FilterOptionsWidget.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "prime/FlatSet.h"
#include "widgets/check/MCheckBox.h"

#include <QList>

namespace task_board_view_impl {

// The title of a filter popup: "No filter by …" for none, else the count and its word.
QString filterTitle(qsizetype count, const QString &noFilterText, const QString &singular, const QString &plural);

// The check-box filter of one enumeration (status, type, priority): one option per value
// in the enumeration's order, stored as a set in one field of the section.
// Traits gives the enumeration (Enum), its values (all()), the field (field) and the
// title texts (noFilter(), singular(), plural()).
template<typename Traits>
class EnumFilterOptionsWidget : public FilterOptionsWidget
{
public:
    using Enum = typename Traits::Enum;

    EnumFilterOptionsWidget(ViewContext *viewContext, QWidget *parent)
        : FilterOptionsWidget(viewContext, parent)
    {
        createOptions();
        layoutOptions();
    }

    ~EnumFilterOptionsWidget() override { savePendingChanges(); }

    FlatSet<Enum> selectedValues() const
    {
        FlatSet<Enum> values;
        for (const QVariant &id : checkedOptionsIds()) {
            bool ok = false;
            const int value = id.toInt(&ok);
            if (ok)
                values.insert(Enum::fromInt(value));
        }
        return values;
    }

    QString title() const override
    {
        return filterTitle(selectedValues().size(), Traits::noFilter(), Traits::singular(), Traits::plural());
    }

    void save() override
    {
        TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
        config.*Traits::field = selectedValues();
        config.saveTo(m_viewContext->profile());
    }

private:
    void createOptions()
    {
        const FlatSet<Enum> &stored = TaskBoardConfig::getFrom(m_viewContext->profile()).*Traits::field;
        for (const Enum &value : Traits::all())
            addFilterOption(value.displayName(), QVariant(int(value.value())), stored.contains(value));
    }
};

} // namespace task_board_view_impl
