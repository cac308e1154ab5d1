/*
 * Builds the page list, a column of tabs and headings in a scroll area. No member records the
 * current tab: each tab holds its own selected flag, and the bar searches its direct children for
 * it. A click passes through emitClicked() to onTabClicked(), where a listener must grant
 * permission, while setCurrentTab() selects without asking; both announce the page by name through
 * currentTabChanged(). The current name is written to QSettings on destruction and read back once
 * the event loop runs.
 */
#include "impl/OptionsPageTabBar.h"

#include "OptionsPage.h"

#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "typography/Typography.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QPainter>
#include <QSettings>
#include <QTimer>

namespace options_widget_impl {

namespace {

const QString kSettingsGroup = QStringLiteral("OptionsPageListWidget");
const QString kCurrentPageKey = QStringLiteral("CurrentOptionsPage");

} // namespace

OptionsPageTab::OptionsPageTab(OptionsPage *optionsPage, QWidget *parent)
    : QWidget(parent)
    , m_optionsPage(optionsPage)
    , m_iconWidget(new SvgIconWidget(optionsPage->icon(), this))
    , m_titleLabel(new MLabel(this))
{
    const DpiInfo dpi(this);
    m_iconWidget->setFixedSize(dpi.dipToLogicalSize(24, 24));
    // Icon and title are taken here, and the title is read again only when the unsaved state
    // toggles, so a page needs both before it is added.
    m_titleLabel->setText(optionsPage->title());
    m_titleLabel->setFont(Typography::global()->bodyFont(nullptr));
    m_titleLabel->setTextElidingEnabled(true);
    adjustColors();

    auto *watcher = new MouseClickWatcher(this);
    watcher->setLeftMouseButtonClickOnPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &OptionsPageTab::emitClicked);
    connect(optionsPage, &OptionsPage::hasUnsavedChangesToggled, this, &OptionsPageTab::onHasUnsavedChangedToggled);
    connect(MPalette::instance(this), &MPalette::changed, this, &OptionsPageTab::adjustColors);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(10, 10, 16, 10));
    layout->setSpacing(dpi.dipToLogicalX(12));
    layout->addWidget(m_iconWidget, 0, Qt::AlignVCenter);
    layout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
}

void OptionsPageTab::setSelected(bool selected)
{
    m_isSelected = selected;
    adjustColors();
    update();
}

void OptionsPageTab::setSelectedHighlightEnabled(bool enabled)
{
    if (m_isSelectedHighlightEnabled == enabled)
        return;
    m_isSelectedHighlightEnabled = enabled;
    adjustColors();
    update();
}

void OptionsPageTab::emitClicked()
{
    emit clicked(this);
}

// Starts from the page's title each time, so the marks cannot pile up: "Fonts" becomes "* Fonts"
// and then "Fonts" again.
void OptionsPageTab::onHasUnsavedChangedToggled()
{
    const QString title = m_optionsPage->title();
    m_titleLabel->setText(m_optionsPage->hasUnsavedChanges() ? QStringLiteral("* ") + title : title);
}

// Picks a colour only for a selected tab with the highlight on; otherwise an invalid QColor is
// passed on. The children are given their colours here, so this must run after each change of
// palette, selection or highlight.
void OptionsPageTab::adjustColors()
{
    QColor color;
    if (m_isSelected && m_isSelectedHighlightEnabled) {
        const MPalette *palette = MPalette::instance(this);
        color = palette->isDark() ? palette->text(1) : palette->bg(1);
    }
    m_titleLabel->setTextContrastLevel(1);
    m_titleLabel->setTextColor(color);
    m_iconWidget->setContrastLevel(1);
    m_iconWidget->setColor(color);
}

// Worked out anew at every paint, so a change of the flags needs only update(). Hovering mixes in
// white of alpha 48 out of 255, except on a plain tab in a light palette, where it is black of
// alpha 16.
QColor OptionsPageTab::backgroundColor() const
{
    const MPalette *palette = MPalette::instance(this);
    if (m_isSelected && m_isSelectedHighlightEnabled) {
        const QColor accent = palette->isDark() ? palette->accent() : QColor(0x41, 0x9F, 0xD9);
        return m_isHovered ? ColorUtil::combineColors(accent, QColor(255, 255, 255, 0x30)) : accent;
    }
    const QColor background = palette->bg(1);
    if (!m_isHovered)
        return background;
    return ColorUtil::combineColors(background, palette->isDark() ? QColor(255, 255, 255, 0x30) : QColor(0, 0, 0, 0x10));
}

void OptionsPageTab::enterEvent(QEnterEvent *event)
{
    m_isHovered = true;
    update();
    QWidget::enterEvent(event);
}

void OptionsPageTab::leaveEvent(QEvent *event)
{
    m_isHovered = false;
    update();
    QWidget::leaveEvent(event);
}

void OptionsPageTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
}

TitleTextWidget::TitleTextWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *label = new MLabel(text, this);
    label->setTextElidingEnabled(true);
    FontUtil::stepFontSize(-1, label);
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(8, 10, 4, 0));
    layout->addWidget(label);
}

OptionsPageTabBar::OptionsPageTabBar(QWidget *parent)
    : QWidget(parent)
{
    // Put off to the event loop because the scroll area creates the bar without a parent and the
    // tabs come later: here there are neither ancestors nor names to search.
    QTimer::singleShot(0, this, &OptionsPageTabBar::recallCurrentOptionsPage);
}

OptionsPageTabBar::~OptionsPageTabBar()
{
    // The tabs still exist here, as QWidget deletes its children after this body. If the current
    // page is already gone, the tab's pointer is null and the stored name stays as it was.
    memorizeCurrentOptionsPage();
}

QList<OptionsPageTab *> OptionsPageTabBar::allTabs() const
{
    return findChildren<OptionsPageTab *>(QString(), Qt::FindDirectChildrenOnly);
}

void OptionsPageTabBar::addTab(OptionsPage *page)
{
    auto *tab = new OptionsPageTab(page, this);
    connect(tab, &OptionsPageTab::clicked, this, &OptionsPageTabBar::onTabClicked);
    relayout();
}

void OptionsPageTabBar::addTitleText(const QString &text)
{
    new TitleTextWidget(text, this);
    relayout();
}

void OptionsPageTabBar::relayout()
{
    // A widget holds one layout at a time, so the old one must go first; deleting it leaves the
    // child widgets alive. The new one takes them in the order of their creation, which keeps
    // headings above the tabs added after them.
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setAlignment(Qt::AlignTop);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        box->addWidget(child);
}

void OptionsPageTabBar::setCurrentTabHighlightEnabled(bool enabled)
{
    // Reaches only the tabs that exist now; one added later starts with the highlight on.
    for (OptionsPageTab *tab : allTabs())
        tab->setSelectedHighlightEnabled(enabled);
}

// Clears every other tab, so at most one is selected; nullptr clears them all. No signal is
// emitted here.
void OptionsPageTabBar::setOptionsTabSelected(OptionsPageTab *selected)
{
    for (OptionsPageTab *tab : allTabs())
        tab->setSelected(tab == selected);
}

OptionsPageTab *OptionsPageTabBar::currentOptionsPageTab() const
{
    for (OptionsPageTab *tab : allTabs()) {
        if (tab->isSelected())
            return tab;
    }
    return nullptr;
}

OptionsPage *OptionsPageTabBar::currentOptionsPage() const
{
    OptionsPageTab *tab = currentOptionsPageTab();
    return tab ? tab->optionsPage() : nullptr;
}

QString OptionsPageTabBar::currentOptionsPageName() const
{
    const OptionsPage *page = currentOptionsPage();
    return page ? page->name() : QString();
}

OptionsPageTab *OptionsPageTabBar::findTab(const QString &name) const
{
    for (OptionsPageTab *tab : allTabs()) {
        if (tab->optionsPage() && tab->optionsPage()->name() == name)
            return tab;
    }
    return nullptr;
}

// Emits only if the selected tab differs from the one before. A remembered name that matches no
// tab finds nothing selected before or after, so it passes silently.
void OptionsPageTabBar::setCurrentTab(const QString &name)
{
    OptionsPageTab *previous = currentOptionsPageTab();
    OptionsPageTab *found = findTab(name);
    setOptionsTabSelected(found);
    if (found != previous)
        emit currentTabChanged(name);
}

// Rows count tabs and skip headings: with heading, tab A, heading, tab B, row 1 is B. A row out of
// range is ignored.
void OptionsPageTabBar::setCurrentTab(int row)
{
    const QList<OptionsPageTab *> tabs = allTabs();
    if (row >= 0 && row < tabs.size() && tabs.at(row)->optionsPage())
        setCurrentTab(tabs.at(row)->optionsPage()->name());
}

void OptionsPageTabBar::memorizeCurrentOptionsPage()
{
    const OptionsPage *page = currentOptionsPage();
    if (!page)
        return;
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    settings.setValue(kCurrentPageKey, page->name());
}

void OptionsPageTabBar::onTabClicked(OptionsPageTab *clickedTab)
{
    // The answer comes back through the pointer to this local variable, so a listener must be
    // connected directly and set it before the emit returns. With no listener it stays false and
    // the click has no effect.
    bool allowChange = false;
    emit changeCurrentTabPermissionRequested(&allowChange);
    if (!allowChange)
        return;
    setOptionsTabSelected(clickedTab);
    if (const OptionsPage *page = currentOptionsPage())
        emit currentTabChanged(page->name());
}

void OptionsPageTabBar::recallCurrentOptionsPage()
{
    // Inside a carousel no page is recalled, and the bar keeps whatever selection it has.
    for (QObject *ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (qobject_cast<CarouselWidget *>(ancestor))
            return;
    }
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    const QString name = settings.value(kCurrentPageKey).toString();
    // A tab selected before the timer fired wins over the remembered one.
    if (!name.isEmpty() && !currentOptionsPageTab())
        setCurrentTab(name);
}

void OptionsPageTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), MPalette::instance(this)->bg(1));
}

OptionsPageTabBarScrollArea::OptionsPageTabBarScrollArea(QWidget *parent)
    : MScrollArea(new OptionsPageTabBar(nullptr), parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

OptionsPageTabBar *OptionsPageTabBarScrollArea::tabBar() const
{
    // The cast relies on the bar from the constructor staying the scroll area's widget.
    return static_cast<OptionsPageTabBar *>(widget());
}

void OptionsPageTabBarScrollArea::addTab(OptionsPage *page)
{
    tabBar()->addTab(page);
    // There is no horizontal scroll bar to reach tabs that are cut off, so the minimum width
    // follows the bar's.
    setMinimumWidth(tabBar()->minimumSizeHint().width());
}

void OptionsPageTabBarScrollArea::addTitleText(const QString &text)
{
    tabBar()->addTitleText(text);
}

void OptionsPageTabBarScrollArea::setCurrentOptionsPage(const QString &name)
{
    tabBar()->setCurrentTab(name);
}

OptionsPage *OptionsPageTabBarScrollArea::currentOptionsPage() const
{
    return tabBar()->currentOptionsPage();
}

void OptionsPageTabBarScrollArea::setCurrentRow(int row)
{
    tabBar()->setCurrentTab(row);
}

} // namespace options_widget_impl
