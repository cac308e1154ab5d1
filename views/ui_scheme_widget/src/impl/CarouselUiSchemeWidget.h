#pragma once

#include "impl/UiSchemeWidgetImpl.h"

class CarouselWidget;
class ProfileUpdatedEvent;
class ShowRoomWidgetSpec;

namespace ui_scheme_widget_impl {

// One page at a time: the navigation pane, or the one room that is open. Pages after
// the current one go, so at most one room widget lives.
class CarouselUiSchemeWidget : public UiSchemeWidgetImpl
{
    Q_OBJECT

public:
    CarouselUiSchemeWidget(ViewContext *viewContext, QWidget *parent);

    UiSchemeType uiSchemeType() const override { return UiSchemeType::Carousel; }
    QWidget *findRoomWidget(qint64 roomId) const override;

    CarouselWidget *carouselWidget() const { return m_carouselWidget; }

public slots:
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onCarouselWidgetCurrentChanged();
    void onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void deleteWidgetsAfterCurrentWidget();
    void deleteMiddleWidgets();
    void removeAndDeleteLater(QWidget *page);

    CarouselWidget *m_carouselWidget;
};

} // namespace ui_scheme_widget_impl
