/*
 * Declares the list that offers users to the editor. The owner fills it by user id, filters it
 * with setUserCompletionEnabled, moves the selection with the highlight methods, and learns of a
 * choice through the selected signal or currentSelectedUserId.
 */
#pragma once

#include "widgets/common/MScrollArea.h"

#include <QList>
#include <QPointer>

class ViewContext;

namespace text_message_editor_view_impl {

class CompletionsListWidget;
class UserCompletionWidget;

// The list of users whose names complete what follows an "@", right above the composer.
// Filtering hides and shows entries; the list is never rebuilt.
class CompletionsWidget : public MScrollArea
{
    Q_OBJECT

public:
    static constexpr int MaxHeightInDip = 200;

    CompletionsWidget(qint64 roomId, ViewContext *viewContext, QWidget *editor, QWidget *parent);
    ~CompletionsWidget() override;

    void addUserCompletionForUser(qint64 userId);
    void removeUserCompletionForUser(qint64 userId);
    void updateUserCompletionForUser(qint64 userId);
    void setUserCompletionEnabled(qint64 userId, bool isEnabled);
    // Takes a position in entries(), hidden ones included, or -1 for none. The range and
    // availability are not checked here, so callers do that first.
    void setCurrentIndex(long long index, bool isScrollRequired);
    void fixCurrentIndex();
    void highlightNextCompletion();
    void highlightPrevCompletion();
    // -1 when no entry is current.
    qint64 currentSelectedUserId() const;
    long long currentIndex() const { return m_currentIndex; }
    int totalCompletionsCount() const { return int(m_entries.size()); }
    int availableCompletionsCount() const;
    const QList<UserCompletionWidget *> &entries() const { return m_entries; }

    QSize sizeHint() const override;

signals:
    void selected(qint64 userId);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    long long indexOfUser(qint64 userId) const;
    bool isAvailable(long long index) const;
    void scrollToCurrent();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    // Clears itself when the editor is destroyed, which the destructor and the key handlers check
    // for.
    QPointer<QWidget> m_editor;
    CompletionsListWidget *m_listWidget;
    QList<UserCompletionWidget *> m_entries;
    // Position in m_entries, so it must be adjusted whenever an earlier entry is removed.
    long long m_currentIndex = -1;
};

} // namespace text_message_editor_view_impl
