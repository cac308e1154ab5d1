/*
 * Holds the state common to option pages: whether the controls are built, whether a load is
 * running and whether edits are unsaved. Watched controls report to onOptionChanged, which marks
 * the page unless onBeforeLoad has raised the loading flag; onAfterLoad and onAfterSave clear the
 * mark. Controls are built at once or on the first ensureBuilt call, through buildControls.
 */
#include "OptionsPage.h"

#include "OptionsWidget.h"
#include "impl/RestoreDefaultsLabel.h"

#include "dpi/DpiInfo.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

OptionsPage::OptionsPage(OptionsWidget *optionsWidget, QWidget *parent)
    : QWidget(parent ? parent : optionsWidget)
    , m_changeWatcher(new UiControlChangeWatcher(this))
    , m_optionsWidget(optionsWidget)
{
    connect(m_changeWatcher, &UiControlChangeWatcher::changed, this, &OptionsPage::onOptionChanged);
    const DpiInfo dpi(this);
    setContentsMargins(dpi.dipToLogicalMargins(10, 6, 6, 6));
    setRestoreDefaultsEnabled(true);
}

OptionsPage::~OptionsPage() = default;

Profile *OptionsPage::profile() const
{
    return m_optionsWidget ? m_optionsWidget->profile() : nullptr;
}

void OptionsPage::watchForChange(QWidget *control)
{
    m_changeWatcher->watch(control);
}

void OptionsPage::watchForChange(const QList<QWidget *> &controls)
{
    m_changeWatcher->watch(controls);
}

const QString &OptionsPage::name() const
{
    // Falls back to the class name and caches it. metaObject is virtual, so a call during
    // construction would store the base class's name for good.
    if (m_name.isEmpty()) {
        if (const char *className = metaObject()->className())
            m_name = QString::fromUtf8(className);
    }
    return m_name;
}

void OptionsPage::setHasUnsavedChanges(bool hasUnsavedChanges)
{
    if (m_hasUnsavedChanges == hasUnsavedChanges)
        return;
    m_hasUnsavedChanges = hasUnsavedChanges;
    emit hasUnsavedChangesToggled();
}

void OptionsPage::setRestoreDefaultsEnabled(bool enabled)
{
    if (enabled) {
        if (!m_restoreDefaultsLabel)
            m_restoreDefaultsLabel = new RestoreDefaultsLabel(this);
    } else {
        delete m_restoreDefaultsLabel;
    }
}

RestoreDefaultsLabel *OptionsPage::restoreDefaultsLabel() const
{
    return m_restoreDefaultsLabel;
}

void OptionsPage::buildNowOrWhenShown()
{
    if (m_optionsWidget && m_optionsWidget->buildsPagesWhenShown())
        m_isBuilt = false;
    else
        buildControls();
}

void OptionsPage::ensureBuilt()
{
    if (m_isBuilt)
        return;
    // Set before building, so a nested call from buildControls returns at once.
    m_isBuilt = true;
    buildControls();
}

void OptionsPage::buildControls()
{
}

void OptionsPage::onBeforeLoad()
{
    m_isLoadingInProgress = true;
}

void OptionsPage::onAfterLoad()
{
    m_isLoadingInProgress = false;
    setHasUnsavedChanges(false);
}

void OptionsPage::onAfterSave()
{
    setHasUnsavedChanges(false);
}

void OptionsPage::adjustControls()
{
}

void OptionsPage::onOptionChanged()
{
    if (m_isLoadingInProgress)
        return;
    // Runs before the mark is set, so listeners to the signal find the controls already adjusted.
    adjustControls();
    setHasUnsavedChanges(true);
}
