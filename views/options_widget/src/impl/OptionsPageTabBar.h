#pragma once

#include "svg_icon/SvgIcon.h"
#include "widgets/common/MScrollArea.h"

#include "OptionsPage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class MLabel;
class SvgIconWidget;

namespace options_widget_impl {

// One row of the page list: the page's icon and title, "* " before the title while
// the page holds unsaved changes.
class OptionsPageTab : public QWidget
{
    Q_OBJECT

public:
    OptionsPageTab(OptionsPage *optionsPage, QWidget *parent);

    OptionsPage *optionsPage() const { return m_optionsPage; }
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);
    bool isSelectedHighlightEnabled() const { return m_isSelectedHighlightEnabled; }
    void setSelectedHighlightEnabled(bool enabled);
    MLabel *titleLabel() const { return m_titleLabel; }
    QColor backgroundColor() const;

signals:
    void clicked(options_widget_impl::OptionsPageTab *tab);

public slots:
    void emitClicked();
    void onHasUnsavedChangedToggled();
    void adjustColors();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<OptionsPage> m_optionsPage;
    SvgIconWidget *m_iconWidget;
    MLabel *m_titleLabel;
    bool m_isSelected = false;
    bool m_isSelectedHighlightEnabled = true;
    bool m_isHovered = false;
};

// A group heading in the page list.
class TitleTextWidget : public QWidget
{
public:
    TitleTextWidget(const QString &text, QWidget *parent);
};

// The column of tabs and title lines. A click asks for permission before it changes
// the current tab; the current page's name is remembered in the settings file.
class OptionsPageTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsPageTabBar(QWidget *parent);
    ~OptionsPageTabBar() override;

    QList<OptionsPageTab *> allTabs() const;
    void addTab(OptionsPage *page);
    void addTitleText(const QString &text);
    void relayout();
    void setCurrentTabHighlightEnabled(bool enabled);
    void setOptionsTabSelected(OptionsPageTab *tab);
    OptionsPageTab *currentOptionsPageTab() const;
    OptionsPage *currentOptionsPage() const;
    QString currentOptionsPageName() const;
    OptionsPageTab *findTab(const QString &name) const;
    void setCurrentTab(const QString &name);
    void setCurrentTab(int row);
    void memorizeCurrentOptionsPage();

signals:
    void changeCurrentTabPermissionRequested(bool *allowChange);
    void currentTabChanged(const QString &optionsPageName);

public slots:
    void onTabClicked(options_widget_impl::OptionsPageTab *clickedTab);
    void recallCurrentOptionsPage();

protected:
    void paintEvent(QPaintEvent *event) override;
};

class OptionsPageTabBarScrollArea : public MScrollArea
{
    Q_OBJECT

public:
    explicit OptionsPageTabBarScrollArea(QWidget *parent);

    OptionsPageTabBar *tabBar() const;
    void addTab(OptionsPage *page);
    void addTitleText(const QString &text);
    void setCurrentOptionsPage(const QString &name);
    OptionsPage *currentOptionsPage() const;
    void setCurrentRow(int row);
};

} // namespace options_widget_impl
