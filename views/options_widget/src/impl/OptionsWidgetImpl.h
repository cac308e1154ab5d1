#pragma once

#include "impl/AppRestartRequiredBox.h"
#include "widgets/carousel/CarouselWidget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class OptionsPage;
class Profile;

namespace options_widget_impl {

class OptionsPageTabBarScrollArea;
class OptionsPageView;

// The options window of one profile: page list and page view side by side when at
// least 480 dip wide, else as the two slides of a carousel. It loads every page on the
// first turn of the event loop, on Revert, on "Don't Save" and on every change of the
// common configuration, and saves the changed pages in page order on Apply, OK, "Save"
// and, where auto-apply is on, at every change. Pages not built yet are left out of both:
// a page built when first shown is loaded from the stored settings as it is built.
class OptionsWidgetImpl : public QWidget
{
    Q_OBJECT

public:
    OptionsWidgetImpl(Profile *profile, QWidget *parent);
    ~OptionsWidgetImpl() override;

    void addOptionsPage(OptionsPage *page);
    void addTitleText(const QString &text);
    void setCurrentOptionsPage(const QString &name);
    QList<OptionsPage *> optionsPagesWithUnsavedChanges() const;
    void setBuildsPagesWhenShown(bool buildsPagesWhenShown);
    bool buildsPagesWhenShown() const { return m_buildsPagesWhenShown; }
    // Builds a page not built yet and, once the first load has run, loads it.
    void ensureOptionsPageBuilt(OptionsPage *page);

    Profile *profile() const { return m_profile; }
    bool isAutoApplyEnabledByDefault() const { return m_carousel != nullptr; }
    bool isAutoApplyEnabled(OptionsPage *page) const;

    void apply();
    bool checkUnsavedChanges();
    // True while the restart notice is shown; the widget is then closed once the
    // notice has been acknowledged.
    bool deferCloseUntilRestartNoticeSeen(QWidget *toClose);

    OptionsPageTabBarScrollArea *pageList() const { return m_pageList; }
    OptionsPageView *pageView() const { return m_pageView; }
    CarouselWidget *carousel() const { return m_carousel; }
    AppRestartRequiredBox *appRestartRequiredBox() const { return m_appRestartRequiredBox; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onChangeCurrentTabPermissionRequested(bool *allowChange);
    void onCurrentTabChanged(const QString &optionsPageName);
    void onOkButtonClicked();
    void load();
    void onHasUnsavedChangesToggled();
    void onProfileDeleted(Profile *deletedProfile);
    void onCarouselWidgetLeaveCurrentEvent(bool *allow);
    void onUnsavedDialogDone(bool isSaveRequested);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void adjustControls();
    void relayoutControls();
    void connectControls();
    void setCarouselModeEnabled(bool enabled);
    void updateWindowTitle();
    void updateWindowModified(bool modified);
    void setEnclosingFrameTitleBarVisible(bool visible);

    Profile *m_profile;
    OptionsPageTabBarScrollArea *m_pageList;
    OptionsPageView *m_pageView;
    QPointer<CarouselWidget> m_carousel;
    QPointer<AppRestartRequiredBox> m_appRestartRequiredBox;
    bool m_buildsPagesWhenShown = false;
    bool m_isLoaded = false;
};

} // namespace options_widget_impl
