/*
 * Clicks a row, or runs queued events and then the deferred deletes processEvents() leaves.
 */
#pragma once

#include "testkit/WidgetClick.h"

#include <QCoreApplication>

inline void clickRow(QWidget *row)
{
    testkit::leftClick(row);
}

inline void nextTurn()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
