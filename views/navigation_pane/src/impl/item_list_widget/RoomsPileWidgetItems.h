/*
 * Declares the entries of the room list: rooms in normal or compact form, and section headers. The
 * base class answers the pile's height and viewport hooks through createWidgetInstance() and
 * fixedItemHeight(), which each concrete entry provides. An entry keeps its room id or section for
 * as long as it lives, while its widget comes and goes.
 */
#pragma once

#include "room_selector/RoomSection.h"
#include "widgets/pile/PileWidgetItem.h"

namespace navigation_pane_impl {

class RoomsPileWidget;

// An entry of the room list with a fixed height, 0 while hidden; its widget exists while
// it is in view and not hidden.
class RoomsPileWidgetItemBase : public PileWidgetItem
{
public:
    explicit RoomsPileWidgetItemBase(RoomsPileWidget *roomsPileWidget);

    int heightForWidth(int width) const override;
    void onViewportEnter() override;
    void onViewportLeave() override;
    void setWidgetGeometryInViewport(const QRect &rect) override;

    // The caller positions and shows the returned widget, and deletes it when the entry leaves the
    // view or is hidden.
    virtual QWidget *createWidgetInstance() = 0;
    virtual int fixedItemHeight() const = 0;

    RoomsPileWidget *roomsPileWidget() const;
    bool isHidden() const { return m_isHidden; }
    void setHidden(bool hidden);

private:
    bool m_isHidden = false;
};

class RoomItem : public RoomsPileWidgetItemBase
{
public:
    RoomItem(qint64 roomId, RoomsPileWidget *roomsPileWidget);

    qint64 roomId() const { return m_roomId; }
    QWidget *createWidgetInstance() override;
    int fixedItemHeight() const override;

private:
    qint64 m_roomId;
};

// Keeps the id handling of RoomItem but replaces widget and height together, as the two belong to
// each other: 32 dip instead of 64.
class CompactRoomItem : public RoomItem
{
public:
    using RoomItem::RoomItem;

    QWidget *createWidgetInstance() override;
    int fixedItemHeight() const override;
};

class RoomSectionItem : public RoomsPileWidgetItemBase
{
public:
    RoomSectionItem(RoomSection section, RoomsPileWidget *roomsPileWidget);

    static int spacingBetweenSectionsInDip() { return 8; }

    RoomSection section() const { return m_section; }
    const QString &title() const { return m_title; }
    QWidget *createWidgetInstance() override;
    int fixedItemHeight() const override;
    void setWidgetGeometryInViewport(const QRect &rect) override;

private:
    bool isFirstItem() const;

    RoomSection m_section;
    QString m_title;
};

} // namespace navigation_pane_impl
