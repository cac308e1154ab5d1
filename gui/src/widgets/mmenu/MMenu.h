#pragma once

#include "svg_icon/SvgIcon.h"
#include "widgets/popup_box/PopupBox.h"

class ActionWidget;
class MAction;
class QAction;

namespace mmenu_impl {
class MMenuSection;
} // namespace mmenu_impl

// The toolkit's menu: a popup box holding a column of rounded sections of rows (titles,
// texts, action rows, action bars, any widget). When a row's action fires the menu hides,
// the action runs and the menu deletes itself on the next event-loop turn.
class MMenu : public PopupBox
{
    Q_OBJECT

public:
    MMenu(const QString &title, QWidget *parent);
    Q_INVOKABLE explicit MMenu(QWidget *parent = nullptr);

    // Stands for this menu when it is added to another one as a submenu.
    MAction *menuAction() const { return m_menuAction; }

    void beginSection();
    void addTitle(const QString &text);
    // Plain text: outside values need no escaping.
    void addText(const QString &text);
    void addWidget(QWidget *widget);
    void insertWidget(int index, QWidget *widget);
    void addAction(QAction *action);
    MAction *addAction(const QString &text);
    MAction *addAction(const SvgIcon &icon, const QString &text);
    void addActions(const QList<QAction *> &actions, Qt::Orientation orientation);
    void addMenu(MMenu *menu);
    void clear();

public slots:
    void onMenuActionTriggered();

private:
    void relayout();
    mmenu_impl::MMenuSection *getOrCreateLastSection();
    void connectActionWidget(ActionWidget *row);

    MAction *m_menuAction;
};
