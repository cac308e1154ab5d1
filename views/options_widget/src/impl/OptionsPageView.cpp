/*
 * Shows one page at a time above a row of four buttons. A built page sits in the stack inside a
 * scroll area, while an unbuilt one stands there bare until putInScrollArea() swaps it;
 * findOptionsPageByIndex() hides this difference from the other lookups. Pages are found by name,
 * which addOptionsPage() keeps unique. The view neither loads nor saves: button clicks leave it as
 * signals for its owner to act on.
 */
#include "impl/OptionsPageView.h"

#include "OptionsPage.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/layout/HSpacerItem.h"

#include <QBoxLayout>
#include <QDebug>

namespace options_widget_impl {

namespace {

constexpr int kStablePageWidthInDip = 650;
constexpr int kStablePageHeightInDip = 580;

} // namespace

OptionsPageStackedWidget::OptionsPageStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
{
}

// Each failed check ends the program through qFatal(), since a page with an empty or repeated name
// could not be looked up reliably. Returns the page's index in the stack.
int OptionsPageStackedWidget::addOptionsPage(OptionsPage *page)
{
    const QString className = QString::fromUtf8(page->metaObject()->className());
    if (page->title().isEmpty())
        qFatal("%s", qPrintable(QStringLiteral("OptionsPage::title() is empty for ") + className));
    if (page->name().isEmpty())
        qFatal("%s", qPrintable(QStringLiteral("OptionsPage::name() is empty for ") + className));
    if (indexOfOptionsPage(page->name()) != -1) {
        qFatal("%s", qPrintable(QStringLiteral("This OptionsDialogBase already contains OptionsPage with the name ")
                                + QLatin1Char('"') + page->name() + QLatin1Char('"') + QStringLiteral(" for ")
                                + className));
    }
    // A page not built yet stands in the stack by itself until it gets its scroll area.
    if (!page->isBuilt())
        return addWidget(page);
    auto *area = new MScrollArea(page, this);
    return addWidget(area);
}

// Finds the page only while it stands in the stack by itself. Once it is in a scroll area
// indexOf() gives -1, so a second call changes nothing.
void OptionsPageStackedWidget::putInScrollArea(OptionsPage *page)
{
    const int index = indexOf(page);
    if (index == -1)
        return;
    // Read before the removal, which makes the stack choose another current page. With three pages
    // and page 1 current, the area goes in at index 1 and is made current again; otherwise a
    // neighbour would stay in view. The removal does not delete the page.
    const bool isCurrent = index == currentIndex();
    removeWidget(page);
    auto *area = new MScrollArea(page, this);
    insertWidget(index, area);
    if (isCurrent)
        setCurrentIndex(index);
}

QList<OptionsPage *> OptionsPageStackedWidget::optionsPages() const
{
    QList<OptionsPage *> pages;
    for (int i = 0; i < count(); ++i) {
        if (OptionsPage *page = findOptionsPageByIndex(i))
            pages.append(page);
    }
    return pages;
}

OptionsPage *OptionsPageStackedWidget::findOptionsPageByIndex(int index) const
{
    if (index < 0 || index >= count()) {
        qCritical() << "Invalid options page index:" << index;
        return nullptr;
    }
    if (auto *area = qobject_cast<QScrollArea *>(widget(index)))
        return qobject_cast<OptionsPage *>(area->widget());
    return qobject_cast<OptionsPage *>(widget(index));
}

int OptionsPageStackedWidget::indexOfOptionsPage(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        const OptionsPage *page = findOptionsPageByIndex(i);
        if (page && page->name() == name)
            return i;
    }
    return -1;
}

OptionsPage *OptionsPageStackedWidget::findOptionsPageByName(const QString &name) const
{
    const int index = indexOfOptionsPage(name);
    return index == -1 ? nullptr : findOptionsPageByIndex(index);
}

void OptionsPageStackedWidget::setCurrentOptionsPage(const QString &name)
{
    const int index = indexOfOptionsPage(name);
    if (index != -1)
        setCurrentIndex(index);
}

OptionsPage *OptionsPageStackedWidget::currentOptionsPage() const
{
    // An empty stack has the index -1, which is caught here so that it is not logged as invalid.
    const int index = currentIndex();
    return index == -1 ? nullptr : findOptionsPageByIndex(index);
}

// Without the stable hint, the result is the largest width and the largest height over all pages:
// 400x300 and 300x500 give 400x500. That would grow as pages get their controls, so the stable
// form looks only at fixed minimums and the first page. Where one dip is one logical unit, a first
// page of 700x400 gives 700x580.
QSize OptionsPageStackedWidget::sizeHint() const
{
    if (m_isSizeHintStable) {
        // The room that every page needs at the default font, and more where the page
        // shown first needs it; pages built later scroll where they need more still.
        QSize size = DpiInfo(this).dipToLogicalSize(kStablePageWidthInDip, kStablePageHeightInDip);
        if (count() > 0) {
            if (const OptionsPage *first = findOptionsPageByIndex(0))
                size = size.expandedTo(first->sizeHint());
        }
        return size;
    }
    QSize size(0, 0);
    for (const OptionsPage *page : optionsPages())
        size = size.expandedTo(page->sizeHint());
    return size;
}

// A small fixed size in place of the largest page minimum, so the window can shrink below what the
// pages need while built pages scroll.
QSize OptionsPageStackedWidget::minimumSizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(100, 60);
}

// Otherwise a single page with wrapping text could make the height of the whole stack depend on
// its width.
bool OptionsPageStackedWidget::hasHeightForWidth() const
{
    return false;
}

OptionsPageView::OptionsPageView(QWidget *parent)
    : QWidget(parent)
    , m_pageStack(new OptionsPageStackedWidget(this))
    , m_revertButton(new MButton(this))
    , m_okButton(new MButton(TrCommon::ok(), this))
    , m_cancelButton(new MButton(TrCommon::cancel(), this))
    , m_applyButton(new MButton(TrCommon::apply(), this))
{
    m_revertButton->setIcon(Glyphs::undo());
    m_revertButton->setToolTip(TrCommon::revert());
    for (MButton *button : {m_revertButton, m_okButton, m_cancelButton, m_applyButton})
        button->setStyle(MButtonStyleBase::global());

    setTabOrder(m_revertButton, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_applyButton);
    // setTabOrder() moves its second widget behind the first, so this last call puts the revert
    // button after the apply button: Tab runs from OK to Cancel, Apply and Revert.
    setTabOrder(m_applyButton, m_revertButton);

    connect(m_okButton, &QAbstractButton::clicked, this, &OptionsPageView::okButtonClicked);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &OptionsPageView::cancelButtonClicked);
    connect(m_revertButton, &QAbstractButton::clicked, this, &OptionsPageView::revertButtonClicked);
    connect(m_applyButton, &QAbstractButton::clicked, this, &OptionsPageView::applyButtonClicked);

    const DpiInfo dpi(this);
    const int gap = dpi.dipToLogicalX(12);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pageStack);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(dpi.dipToLogicalMargins(0, 8, 0, 8));
    buttons->setSpacing(0);
    buttons->addItem(new HSpacerItem(gap, buttons));
    buttons->addWidget(m_revertButton);
    // The stretch holds the revert button at the left and pushes the other three to the right.
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addItem(new HSpacerItem(gap, buttons));
    buttons->addWidget(m_cancelButton);
    buttons->addItem(new HSpacerItem(gap, buttons));
    buttons->addWidget(m_applyButton);
    buttons->addItem(new HSpacerItem(gap, buttons));
    layout->addLayout(buttons);
}

void OptionsPageView::addOptionsPage(OptionsPage *page)
{
    m_pageStack->addOptionsPage(page);
}

OptionsPage *OptionsPageView::currentOptionsPage() const
{
    return m_pageStack->currentOptionsPage();
}

QList<OptionsPage *> OptionsPageView::optionsPages() const
{
    return m_pageStack->optionsPages();
}

OptionsPage *OptionsPageView::findOptionsPage(const QString &name) const
{
    return m_pageStack->findOptionsPageByName(name);
}

void OptionsPageView::putInScrollArea(OptionsPage *page)
{
    m_pageStack->putInScrollArea(page);
}

void OptionsPageView::setStableSizeHint(bool stable)
{
    m_pageStack->setStableSizeHint(stable);
}

void OptionsPageView::setCurrentOptionsPage(const QString &name)
{
    m_pageStack->setCurrentOptionsPage(name);
}

void OptionsPageView::setButtonsVisible(bool visible)
{
    for (MButton *button : {m_revertButton, m_okButton, m_cancelButton, m_applyButton})
        button->setVisible(visible);
}

// OK and Cancel are left alone, so the window can be closed whether or not there is anything to
// apply.
void OptionsPageView::setApplyAndRevertButtonsEnabled(bool enabled)
{
    m_revertButton->setEnabled(enabled);
    m_applyButton->setEnabled(enabled);
}

void OptionsPageView::adjustOptionsPagesControls()
{
    for (OptionsPage *page : optionsPages()) {
        // An unbuilt page has no controls yet that adjustControls() could work on.
        if (page->isBuilt())
            page->adjustControls();
    }
}

QList<OptionsPage *> OptionsPageView::optionsPagesWithUnsavedChanges() const
{
    QList<OptionsPage *> pages;
    for (OptionsPage *page : optionsPages()) {
        if (page->hasUnsavedChanges())
            pages.append(page);
    }
    return pages;
}

// The stack's hint alone, without the button row, so it is the same whether the buttons are shown
// or hidden.
QSize OptionsPageView::sizeHint() const
{
    return m_pageStack->sizeHint();
}

} // namespace options_widget_impl
