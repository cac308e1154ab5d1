/*
 * Offers two mutually exclusive buttons and reports a change of choice without saying which, so
 * listeners read currentView() afterwards. The choice lives in the buttons' checked state alone.
 * Model events enable or disable the buttons with the presence of a picture, and losing the
 * picture returns the choice to adjustments.
 */
#include "impl/CurrentViewToolbar.h"

#include "impl/common/Msg.h"
#include "impl/common/Resources.h"
#include "impl/common/TabBarLikeButtonStyle.h"
#include "impl/model/Model.h"
#include "impl/model/PictureModel.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>

namespace entity_picture_editor_impl {

namespace {

MButton *viewButton(const SvgIcon &icon, const QString &text, QWidget *parent)
{
    auto *button = new MButton(icon, text, parent);
    button->setStyle(TabBarLikeButtonStyle::global());
    button->setCheckable(true);
    button->setAutoExclusive(true);
    return button;
}

} // namespace

CurrentViewToolbar::CurrentViewToolbar(Model *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setAutoFillBackground(true);
    const Resources *resources = Resources::globalInstance();
    m_adjustButton = viewButton(resources->adjustIcon, Msg::adjust(), this);
    // Checked before the signal is connected, so exactly one view is chosen from the start and
    // nobody is notified.
    m_adjustButton->setChecked(true);
    m_filterButton = viewButton(resources->filtersIcon, Msg::filter(), this);

    auto *group = new QButtonGroup(this);
    group->addButton(m_adjustButton);
    group->addButton(m_filterButton);
    // Fires on clicks, including one on the button already checked, so listeners must cope with a
    // repeated signal for the same view.
    connect(group, &QButtonGroup::buttonClicked, this, &CurrentViewToolbar::currentViewChanged);

    auto *row = new QHBoxLayout(this);
    row->setSpacing(DpiInfo(this).dipToLogicalX(16));
    row->addWidget(m_adjustButton);
    row->addWidget(m_filterButton);
    row->addStretch();

    connect(MPalette::instance(this), &MPalette::changed, this, &CurrentViewToolbar::onPaletteChanged);
    // The signal covers later palette changes only; the first colour has to be set here.
    onPaletteChanged();
    connect(m_model, &Model::modelEvent, this, &CurrentViewToolbar::onModelEvent);
    adjustControls();
}

int CurrentViewToolbar::currentView() const
{
    // One button is enough to ask, because the group is exclusive and one of the two is always
    // checked.
    return m_adjustButton->isChecked() ? 0 : 1;
}

void CurrentViewToolbar::adjustControls()
{
    const bool hasPicture = !m_model->pictureModel()->originalPicture().isNull();
    m_adjustButton->setEnabled(hasPicture);
    m_filterButton->setEnabled(hasPicture);
}

void CurrentViewToolbar::onPaletteChanged()
{
    const MPalette *palette = MPalette::instance(this);
    QPalette qpalette = this->palette();
    qpalette.setColor(QPalette::All, QPalette::Window, palette->isDark() ? palette->bg(3) : palette->bg(0));
    setPalette(qpalette);
}

void CurrentViewToolbar::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::OriginalPictureChanged)
        return;
    if (m_model->pictureModel()->originalPicture().isNull()) {
        // Exclusivity unchecks the filter button along with this.
        m_adjustButton->setChecked(true);
        // Emitted by hand because setChecked() does not trigger the group's buttonClicked, and the
        // views below would go on showing the filters.
        emit currentViewChanged();
    }
    adjustControls();
}

} // namespace entity_picture_editor_impl
