#pragma once

#include "UiSchemeType.h"

#include <QWidget>

class ViewContext;

// The layout of a profile's navigation pane and room widgets that the view mode calls
// for; the main widget makes one and replaces it when the suitable type changes.
class UiSchemeWidget : public QWidget
{
    Q_OBJECT

public:
    static UiSchemeWidget *createInstance(UiSchemeType type, ViewContext *viewContext, QWidget *parent);

    virtual UiSchemeType uiSchemeType() const = 0;

protected:
    explicit UiSchemeWidget(QWidget *parent);
};
