/*
 * Wraps the implementation widget that holds the pages and ties the lifetimes of the two together.
 * Calls are forwarded while the implementation exists; after that they do nothing or return null,
 * false or an invalid size. A close first passes the restart notice, then the check for unsaved
 * changes, and is either accepted at once or refused until the user has answered.
 */
#include "OptionsWidget.h"

#include "impl/OptionsWidgetImpl.h"


#include "widgets/base/MPaletteWatcher.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include <QBoxLayout>
#include <QCloseEvent>

using options_widget_impl::OptionsWidgetImpl;

OptionsWidget::OptionsWidget(Profile *profile, QWidget *parent)
    : QWidget(parent)
    , m_impl(new OptionsWidgetImpl(profile, this))
{
    new MPaletteWatcher(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_impl);
    m_impl->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_impl, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    // The signal reports later changes only, so the title the implementation already has is copied
    // once.
    setWindowTitle(m_impl->windowTitle());
    // The implementation deletes itself when it is closed, and this widget follows it from the
    // event loop.
    connect(m_impl, &QObject::destroyed, this, &QObject::deleteLater);
}

OptionsWidget::~OptionsWidget() = default;

OptionsWidgetImpl *OptionsWidget::impl() const
{
    return m_impl;
}

Profile *OptionsWidget::profile() const
{
    return m_impl ? m_impl->profile() : nullptr;
}

void OptionsWidget::addOptionsPage(OptionsPage *page)
{
    if (m_impl)
        m_impl->addOptionsPage(page);
}

void OptionsWidget::addTitleText(const QString &text)
{
    if (m_impl)
        m_impl->addTitleText(text);
}

void OptionsWidget::setCurrentOptionsPage(const QString &optionsPageName)
{
    if (m_impl)
        m_impl->setCurrentOptionsPage(optionsPageName);
}

void OptionsWidget::setBuildsPagesWhenShown(bool buildsPagesWhenShown)
{
    if (m_impl)
        m_impl->setBuildsPagesWhenShown(buildsPagesWhenShown);
}

bool OptionsWidget::buildsPagesWhenShown() const
{
    return m_impl && m_impl->buildsPagesWhenShown();
}

bool OptionsWidget::isAutoApplyEnabledByDefault() const
{
    return m_impl && m_impl->isAutoApplyEnabledByDefault();
}

QSize OptionsWidget::minimumSizeHint() const
{
    return m_impl ? m_impl->minimumSizeHint() : QSize(-1, -1);
}

void OptionsWidget::closeEvent(QCloseEvent *event)
{
    if (!m_impl) {
        deleteLater();
        return;
    }
    // While this holds the window open, the close is refused before anything is asked about
    // unsaved changes.
    if (m_impl->deferCloseUntilRestartNoticeSeen(this)) {
        event->ignore();
        return;
    }
    if (m_impl->optionsPagesWithUnsavedChanges().isEmpty()) {
        deleteLater();
        return;
    }
    // The answer arrives later through done(), so this close is refused. The handler closes the
    // implementation instead, and its destruction takes this widget along.
    event->ignore();
    auto *box = new UnsavedChangesBox(m_impl);
    connect(box, &UnsavedChangesBox::done, this, [this](bool isSaveRequested) {
        if (!m_impl)
            return;
        if (isSaveRequested)
            m_impl->apply();
        // A restart notice raised by the save keeps the window until it is acknowledged.
        m_impl->close();
    });
    box->popup();
}
