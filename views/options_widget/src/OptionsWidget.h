#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class OptionsPage;
class Profile;

namespace options_widget_impl {
class OptionsWidgetImpl;
}

// The content of one profile's options window. The options dialog adds title lines
// and pages in order; the widget decides when the pages load and save. Closing it with
// unsaved changes asks whether to save them first.
class OptionsWidget : public QWidget
{
    Q_OBJECT

public:
    OptionsWidget(Profile *profile, QWidget *parent = nullptr);
    ~OptionsWidget() override;

    Profile *profile() const;
    void addOptionsPage(OptionsPage *page);
    void addTitleText(const QString &text);
    void setCurrentOptionsPage(const QString &optionsPageName);
    // Pages added afterwards build their controls when first shown, the first one at once;
    // the page view then keeps one size whichever pages were built.
    void setBuildsPagesWhenShown(bool buildsPagesWhenShown);
    bool buildsPagesWhenShown() const;
    // True in the narrow layout, where pages of the default policy save at every change.
    bool isAutoApplyEnabledByDefault() const;

    options_widget_impl::OptionsWidgetImpl *impl() const;

    QSize minimumSizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<options_widget_impl::OptionsWidgetImpl> m_impl;
};
