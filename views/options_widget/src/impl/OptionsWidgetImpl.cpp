/*
 * Couples the tab list, the page view and its buttons, and rearranges them when the width changes.
 * A tab click first asks for permission, then announces the page's name, upon which the page is
 * built if needed, shown and, in the carousel, slid into view. An edit reaches
 * onHasUnsavedChangesToggled(), which either saves at once or marks the window as modified; the
 * title, Apply, Revert and OK go by that mark. Whether m_carousel is set decides the layout, the
 * default for saving at once and whether leaving a changed page asks first.
 */
#include "impl/OptionsWidgetImpl.h"

#include "OptionsPage.h"
#include "impl/AppRestartRequiredBox.h"
#include "impl/OptionsPageTabBar.h"
#include "impl/OptionsPageView.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"
#include "widgets/carousel/CarouselWidgetTitleBar.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetFrame.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"
#include "widgets/window/WidgetUtil.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDebug>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QSet>
#include <QTimer>

namespace options_widget_impl {

namespace {

// Compared with a strict less-than in resizeEvent(): 479 dip gives the carousel, 480 dip still the
// two parts side by side.
constexpr int kCarouselWidthInDip = 480;
constexpr int kMaxSkippedFocusCandidates = 21;

// QWidget::isAncestorOf() also answers true for the widget itself, so the comparison is what keeps
// the container out.
bool isStrictlyInside(const QWidget *widget, const QWidget *container)
{
    return widget != container && container->isAncestorOf(widget);
}

} // namespace

OptionsWidgetImpl::OptionsWidgetImpl(Profile *profile, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_pageList(new OptionsPageTabBarScrollArea(this))
    , m_pageView(new OptionsPageView(this))
{
    m_pageView->hide();
    connectControls();
    adjustControls();
    relayoutControls();

    ApplicationConfig *config = ApplicationConfig::global();
    // A changed configuration refills the built pages, so edits not saved by then are dropped.
    connect(config, &ApplicationConfig::configUpdated, this, &OptionsWidgetImpl::load);
    connect(config, &ApplicationConfig::profileDeleted, this, &OptionsWidgetImpl::onProfileDeleted);
    setAutoFillBackground(true);
    // An explicit minimum takes precedence over minimumSizeHint() and over the layout's own
    // minimum. Without it the widget might not get narrow enough for the carousel to take over.
    setMinimumSize(1, 1);
    // The zero timer fires once control is back in the event loop, so pages the creator adds right
    // after construction take part in the first load. Loading here would find an empty page view.
    QTimer::singleShot(0, this, &OptionsWidgetImpl::load);
}

// Deleting a child also takes it off its parent's list of children, so QWidget's destructor does
// not delete the page list a second time.
OptionsWidgetImpl::~OptionsWidgetImpl()
{
    // The page list remembers the current page while the pages still exist.
    delete m_pageList;
}

void OptionsWidgetImpl::addOptionsPage(OptionsPage *page)
{
    // The first page is the one shown at first.
    if (m_pageView->optionsPages().isEmpty())
        page->ensureBuilt();
    m_pageList->addTab(page);
    m_pageView->addOptionsPage(page);
    connect(page, &OptionsPage::hasUnsavedChangesToggled, this, &OptionsWidgetImpl::onHasUnsavedChangesToggled);
    // The new tab can widen the list, whose fixed width is taken from its size hint, and the first
    // page added also decides whether the buttons show.
    adjustControls();
}

void OptionsWidgetImpl::addTitleText(const QString &text)
{
    m_pageList->addTitleText(text);
}

// The page view is not touched here; it follows when the tab bar emits currentTabChanged, which
// leads to onCurrentTabChanged().
void OptionsWidgetImpl::setCurrentOptionsPage(const QString &name)
{
    m_pageList->setCurrentOptionsPage(name);
}

QList<OptionsPage *> OptionsWidgetImpl::optionsPagesWithUnsavedChanges() const
{
    return m_pageView->optionsPagesWithUnsavedChanges();
}

void OptionsWidgetImpl::setBuildsPagesWhenShown(bool buildsPagesWhenShown)
{
    m_buildsPagesWhenShown = buildsPagesWhenShown;
    // Pages built one after another would otherwise change the preferred size of the window as the
    // user goes through the tabs.
    m_pageView->setStableSizeHint(buildsPagesWhenShown);
}

// Accepts null, which a lookup by an unknown name yields, and does nothing for a page already
// built, so it may be called at each tab change.
void OptionsWidgetImpl::ensureOptionsPageBuilt(OptionsPage *page)
{
    if (!page || page->isBuilt())
        return;
    page->ensureBuilt();
    m_pageView->putInScrollArea(page);
    // Before the first load, building is enough: load() will find the page built and fill it.
    // Loading it here as well would fill it twice.
    if (!m_isLoaded)
        return;
    // The calls before and after load() bracket the filling of the controls, so that the page does
    // not take the values set meanwhile for edits by the user.
    page->onBeforeLoad();
    page->load(false);
    page->onAfterLoad();
    page->adjustControls();
}

// The page's own policy wins over the layout. A page with AutoSaveDefault saves at once in the
// carousel and waits for Apply in the wide layout; one with AutoSaveAlways saves at once in both.
// Without a page the answer is false, which leaves the buttons visible.
bool OptionsWidgetImpl::isAutoApplyEnabled(OptionsPage *page) const
{
    if (!page)
        return false;
    if (page->autoSavePolicy() == OptionsPage::AutoSaveDefault)
        return isAutoApplyEnabledByDefault();
    return page->autoSavePolicy() == OptionsPage::AutoSaveAlways;
}

void OptionsWidgetImpl::connectControls()
{
    OptionsPageTabBar *tabBar = m_pageList->tabBar();
    // The answer comes back through a bool pointer, so the slot has to run inside the emit; a
    // queued connection would answer too late.
    connect(tabBar, &OptionsPageTabBar::changeCurrentTabPermissionRequested, this,
            &OptionsWidgetImpl::onChangeCurrentTabPermissionRequested);
    connect(tabBar, &OptionsPageTabBar::currentTabChanged, this, &OptionsWidgetImpl::onCurrentTabChanged);
    connect(m_pageView, &OptionsPageView::okButtonClicked, this, &OptionsWidgetImpl::onOkButtonClicked);
    connect(m_pageView, &OptionsPageView::cancelButtonClicked, this, &QWidget::close);
    connect(m_pageView, &OptionsPageView::applyButtonClicked, this, &OptionsWidgetImpl::apply);
    connect(m_pageView, &OptionsPageView::revertButtonClicked, this, &OptionsWidgetImpl::load);
}

void OptionsWidgetImpl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs at each resize. In the carousel a repeated call returns early; in the wide layout the
    // other branch runs again, where deleting a null carousel does nothing.
    setCarouselModeEnabled(width() < DpiInfo(this).dipToLogicalX(kCarouselWidthInDip));
}

void OptionsWidgetImpl::setCarouselModeEnabled(bool enabled)
{
    if (enabled) {
        if (m_carousel)
            return;
        m_pageList->tabBar()->setCurrentTabHighlightEnabled(false);
        m_carousel = new CarouselWidget(this);
        // The filter lets eventFilter() see a close of the carousel, which has to ask about
        // changes and then close the whole window.
        m_carousel->installEventFilter(this);
        auto *titleBar = new CarouselWidgetTitleBar(m_carousel);
        titleBar->setSlideForwardButtonVisible(false);
        m_carousel->setTitleBar(titleBar);
        // The carousel has a title bar of its own; the frame's bar would stand above it as a
        // second one.
        setEnclosingFrameTitleBarVisible(false);
        connect(m_carousel, &CarouselWidget::leaveCurrentEvent, this,
                &OptionsWidgetImpl::onCarouselWidgetLeaveCurrentEvent);
        connect(m_carousel, &CarouselWidget::currentChanged, this, &OptionsWidgetImpl::updateWindowTitle);
        connect(this, &QWidget::windowTitleChanged, m_carousel, &QWidget::setWindowTitle);
        m_carousel->show();
    } else {
        // Filter and connections are cut first, so that nothing the carousel emits or receives
        // while it is emptied and deleted gets back here in the middle of the switch.
        if (CarouselWidget *carousel = m_carousel) {
            carousel->removeEventFilter(this);
            carousel->disconnect(this);
            disconnect(this, nullptr, carousel, nullptr);
        }
        // Both parts must leave the carousel before it is deleted, since it would delete them
        // along with its other children.
        m_pageList->setParent(this);
        m_pageView->setParent(this);
        m_pageList->tabBar()->setCurrentTabHighlightEnabled(true);
        // The QPointer turns null by itself here, and the three calls below already see the wide
        // layout.
        delete m_carousel.data();
        setEnclosingFrameTitleBarVisible(true);
    }
    adjustControls();
    relayoutControls();
    updateWindowTitle();
}

// Goes up the parents and stops at the nearest frame; without one nothing happens.
void OptionsWidgetImpl::setEnclosingFrameTitleBarVisible(bool visible)
{
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *frame = qobject_cast<ToolWidgetFrame *>(ancestor)) {
            frame->setTitleBarVisible(visible);
            return;
        }
    }
}

void OptionsWidgetImpl::relayoutControls()
{
    // A widget accepts a new layout only when it has none. Deleting the old one leaves the widgets
    // it arranged alive.
    delete layout();
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (m_carousel) {
        // The order of the two calls makes the list the first slide and the page view the one
        // after it.
        m_carousel->addWidget(m_pageList);
        m_carousel->addWidget(m_pageView);
        box->addWidget(m_carousel);
    } else {
        box->setSpacing(0);
        box->addWidget(m_pageList, 0, Qt::AlignLeft);
        box->addWidget(m_pageView, 0);
    }
    // setParent() hides a widget, and the constructor hid the page view, so both have to be shown
    // again.
    m_pageList->show();
    m_pageView->show();
}

void OptionsWidgetImpl::adjustControls()
{
    if (m_carousel) {
        // Lifts the fixed width of the wide layout, so that the list can fill its slide.
        m_pageList->setMinimumWidth(0);
        m_pageList->setMaximumWidth(QWIDGETSIZE_MAX);
    } else if (const int width = m_pageList->sizeHint().width(); width >= 0) {
        // With a size hint 180 wide, minimum and maximum both become 180 and the page view gets
        // the rest. A hint of -1 must not get here, as Qt warns about negative sizes.
        m_pageList->setFixedWidth(width);
    } else {
        // Before the first page the list has no size hint: fixed with the first page.
        m_pageList->setMinimumWidth(0);
        m_pageList->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_pageView->setButtonsVisible(!isAutoApplyEnabled(m_pageView->currentOptionsPage()));
    m_pageView->setApplyAndRevertButtonsEnabled(isWindowModified());
}

void OptionsWidgetImpl::onHasUnsavedChangesToggled()
{
    OptionsPage *page = m_pageView->currentOptionsPage();
    if (!page) {
        qCritical() << "optionsPage == nullptr";
        return;
    }
    if (isAutoApplyEnabled(page))
        apply();
    else
        updateWindowModified(true);
    adjustControls();
}

void OptionsWidgetImpl::load()
{
    // From now on ensureOptionsPageBuilt() loads a page as soon as it has built it.
    m_isLoaded = true;
    for (OptionsPage *page : m_pageView->optionsPages()) {
        if (!page->isBuilt())
            continue;
        page->onBeforeLoad();
        page->load(false);
        page->onAfterLoad();
    }
    updateWindowModified(false);
    m_pageView->adjustOptionsPagesControls();
    adjustControls();
    updateWindowTitle();
}

// Saves whatever page has changes, not just the one shown: in the wide layout the user can edit
// several pages before pressing Apply.
void OptionsWidgetImpl::apply()
{
    for (OptionsPage *page : m_pageView->optionsPages()) {
        if (page->hasUnsavedChanges()) {
            page->save();
            page->onAfterSave();
        }
    }
    // Cleared after the loop, because a page that reports a toggle while it is being saved can set
    // the mark again.
    updateWindowModified(false);
    adjustControls();
    if (ApplicationConfig::global()->isAppRestartRequired()) {
        // At most one notice exists. If a close of this widget was waiting for the old one, its
        // destruction triggers that close, which closeEvent() then makes wait for the new one.
        delete m_appRestartRequiredBox;
        m_appRestartRequiredBox = new AppRestartRequiredBox(this);
        m_appRestartRequiredBox->popup();
    }
}

void OptionsWidgetImpl::updateWindowModified(bool modified)
{
    if (modified == isWindowModified())
        return;
    setWindowModified(modified);
    // The star in front of the title is put there by updateWindowTitle() and not by Qt, so the
    // title has to be made anew.
    updateWindowTitle();
}

void OptionsWidgetImpl::onOkButtonClicked()
{
    if (isWindowModified())
        apply();
    // If apply() has just put up the restart notice, closeEvent() refuses this close and it is
    // repeated later.
    close();
}

bool OptionsWidgetImpl::deferCloseUntilRestartNoticeSeen(QWidget *toClose)
{
    if (!m_appRestartRequiredBox)
        return false;
    // Queued, so that the close runs from the event loop and not inside the destructor of the
    // notice. Unique, so that several attempts to close while the notice is up lead to one close.
    connect(m_appRestartRequiredBox, &QObject::destroyed, toClose, &QWidget::close,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    return true;
}

void OptionsWidgetImpl::closeEvent(QCloseEvent *event)
{
    if (deferCloseUntilRestartNoticeSeen(this)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// True means the caller may go on. False means a box is now asking: the caller has to stop, and
// onUnsavedDialogDone() continues after the answer. The wide layout always lets the caller go on,
// since changes on several pages may wait there for Apply.
bool OptionsWidgetImpl::checkUnsavedChanges()
{
    if (!isAutoApplyEnabledByDefault())
        return true;
    const OptionsPage *page = m_pageList->tabBar()->currentOptionsPage();
    if (!page || !page->hasUnsavedChanges())
        return true;
    auto *box = new UnsavedChangesBox(this);
    connect(box, &UnsavedChangesBox::done, this, &OptionsWidgetImpl::onUnsavedDialogDone);
    box->popup();
    return false;
}

void OptionsWidgetImpl::onChangeCurrentTabPermissionRequested(bool *allowChange)
{
    *allowChange = checkUnsavedChanges();
}

void OptionsWidgetImpl::onCarouselWidgetLeaveCurrentEvent(bool *allow)
{
    *allow = checkUnsavedChanges();
}

bool OptionsWidgetImpl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_carousel) {
        if (checkUnsavedChanges()) {
            close();
            return false;
        }
        // The ignored event makes the carousel's close() return false, and returning true keeps
        // the event from the carousel itself.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsWidgetImpl::onUnsavedDialogDone(bool isSaveRequested)
{
    if (isSaveRequested)
        apply();
    else
        load();
    // Has to come after saving or reloading: sliding back asks checkUnsavedChanges() again, and a
    // page still marked as changed would bring up another box.
    if (m_carousel)
        m_carousel->slideBackward();
}

void OptionsWidgetImpl::onCurrentTabChanged(const QString &optionsPageName)
{
    // Built while still hidden, so that its controls show with it.
    ensureOptionsPageBuilt(m_pageView->findOptionsPage(optionsPageName));
    m_pageView->setCurrentOptionsPage(optionsPageName);
    // There is a next slide only while the list is shown. With the page already in view, the
    // carousel stays where it is.
    if (m_carousel && m_carousel->nextWidget())
        m_carousel->slideForward();
    adjustControls();
    updateWindowTitle();
}

void OptionsWidgetImpl::onProfileDeleted(Profile *deletedProfile)
{
    if (deletedProfile != m_profile)
        return;
    // Cleared before closing, so that a title made from now on does not ask the deleted profile
    // for its name.
    m_profile = nullptr;
    close();
}

// Gives for example "* Fonts - work - Ombrix Client" for a changed window. While the carousel
// shows its first slide, the general word for options stands in place of the page's title.
void OptionsWidgetImpl::updateWindowTitle()
{
    QString title;
    if (isWindowModified())
        title += QStringLiteral("* ");
    const OptionsPage *page = m_pageView->currentOptionsPage();
    if (!page || (m_carousel && !m_carousel->previousWidget()))
        title += TrCommon::options();
    else
        title += page->title();
    if (m_profile)
        title += QStringLiteral(" - ") + m_profile->profileName();
    title += QStringLiteral(" - ") + QGuiApplication::applicationDisplayName();
    setWindowTitle(title);
    // Set directly as well, because windowTitleChanged is not emitted for an unchanged title and a
    // new carousel would then stay without one.
    if (m_carousel)
        m_carousel->setWindowTitle(title);
}

void OptionsWidgetImpl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returning without the base class leaves the event accepted, so Escape does not travel on
        // to the parent while the box asks.
        if (!checkUnsavedChanges())
            return;
        QWidget::keyPressEvent(event);
        return;
    }
    // The base class handles the key first, as the OK handling below can close the widget.
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        onOkButtonClicked();
}

// Walks on from the focused widget until it meets one that may take the focus. Each way out
// returns true, which tells Qt that Tab was handled, so the focus does not move on to widgets
// around this one.
bool OptionsWidgetImpl::focusNextPrevChild(bool next)
{
    QWidget *w = QApplication::focusWidget();
    QWidget *lastSkipped = nullptr;
    int skipped = 0;
    QSet<QWidget *> passed;
    const auto focusLastSkipped = [&lastSkipped] {
        if (lastSkipped)
            lastSkipped->setFocus(Qt::TabFocusReason);
    };
    for (;;) {
        // The search has come full circle without an allowed widget; the last one refused then
        // gets the focus rather than none.
        if (passed.contains(w)) {
            focusLastSkipped();
            return true;
        }
        // A second limit beside the circle check: after the 21st refused candidate the search
        // gives up.
        if (skipped == kMaxSkippedFocusCandidates) {
            qCritical() << "Too many iterations";
            focusLastSkipped();
            return true;
        }
        passed.insert(w);
        QWidget *candidate = WidgetUtil::nextFocusWidget(this, w, next, true);
        if (!candidate)
            return true;
        const OptionsPage *page = m_pageView->currentOptionsPage();
        // Scroll areas are refused although they can take the focus themselves, and so are the
        // page view and the list as such; widgets inside them are allowed.
        const bool allowed = !qobject_cast<QScrollArea *>(candidate)
                             && ((page && page->isAncestorOf(candidate)) || isStrictlyInside(candidate, m_pageView)
                                 || isStrictlyInside(candidate, m_pageList));
        if (!allowed) {
            ++skipped;
            lastSkipped = candidate;
            w = candidate;
            continue;
        }
        candidate->setFocus(Qt::TabFocusReason);
        return true;
    }
}

// The height comes from the list alone. With a list of 180 x 300, a view 500 wide and a margin of
// 16, the result is 696 x 316.
QSize OptionsWidgetImpl::sizeHint() const
{
    const int m = DpiInfo(this).dipToLogicalY(16);
    const QSize list = m_pageList->sizeHint();
    const QSize view = m_pageView->sizeHint();
    return QSize(view.width() + list.width() + m, list.height() + m);
}

QSize OptionsWidgetImpl::minimumSizeHint() const
{
    const int m = DpiInfo(this).dipToLogicalY(16);
    const QSize list = m_pageList->sizeHint();
    const QSize view = m_pageView->sizeHint();
    // The wider part counts instead of the sum, as the carousel shows one part at a time: 180 and
    // 500 with a margin of 16 give 516.
    return QSize(qMax(list.width(), view.width()) + m, list.height() + m);
}

} // namespace options_widget_impl
