/*
 * Shows a check box per map entry and reads the map back from the boxes. The boxes are made once,
 * in the constructor, and live as long as the widget; LayoutFitter's callbacks only rearrange them
 * through relayout().
 */
#include "impl/LanguagesListWidget.h"

#include "impl/Msg.h"

#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/layout/LayoutFitter.h"

#include <QGridLayout>

namespace spell_checker_impl {

LanguagesListWidget::LanguagesListWidget(const QMap<QString, bool> &languages, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(Msg::choose_languages());
    const DpiInfo dpi(this);
    for (auto it = languages.cbegin(); it != languages.cend(); ++it) {
        auto *checkBox = new MCheckBox(it.key(), this);
        checkBox->setMinimumWidth(dpi.dipToLogicalX(150));
        // Set before the connection is made, so the initial states do not emit changed().
        checkBox->setChecked(it.value());
        connect(checkBox, &MCheckBox::toggled, this, &LanguagesListWidget::changed);
        m_checkBoxes.append(checkBox);
    }
    m_layoutFitter = new LayoutFitter({[this] { relayout(3); }, [this] { relayout(2); }, [this] { relayout(1); }},
                                      this);
}

QMap<QString, bool> LanguagesListWidget::languages() const
{
    QMap<QString, bool> result;
    // The box texts serve as the keys, so they must stay exactly the names that came in.
    for (const MCheckBox *checkBox : m_checkBoxes)
        result.insert(checkBox->text(), checkBox->isChecked());
    return result;
}

void LanguagesListWidget::relayout(int columnCount)
{
    // A widget takes a new layout only once the old one is gone. Deleting a layout leaves the
    // check boxes alone, as they are children of the widget.
    delete layout();
    const DpiInfo dpi(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(dpi.dipToLogicalMargins(6));
    grid->setSpacing(dpi.dipToLogicalY(6));
    const qsizetype count = m_checkBoxes.size();
    // Rounds up: 7 boxes in 3 columns give (7 + 2) / 3 = 3 rows, and box 4 lands in row 1, column
    // 1. With no boxes rows is 0, but the loop that divides by it does not run.
    const qsizetype rows = (count + columnCount - 1) / columnCount;
    for (qsizetype i = 0; i < count; ++i)
        grid->addWidget(m_checkBoxes.at(i), int(i % rows), int(i / rows));
}

QSize LanguagesListWidget::sizeHint() const
{
    return m_layoutFitter->sizeHint();
}

} // namespace spell_checker_impl
