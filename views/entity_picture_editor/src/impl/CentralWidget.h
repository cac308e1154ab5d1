#pragma once

#include <QWidget>

class EntityPictureEditorNeeds;

namespace entity_picture_editor_impl {

class ActionsView;
class Model;
class PictureView;

// The editor window's content: the picture view, the adjustment and filter controls and
// the row of actions. Wide, the controls stand in a column on the right; narrower than
// the picture's and the column's size hints together, they move under the picture with
// a toolbar that chooses between adjustments and filters.
class CentralWidget : public QWidget
{
    Q_OBJECT

public:
    CentralWidget(EntityPictureEditorNeeds *needs, Model *model, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int minifiedViewThresholdWidth() const;

    PictureView *pictureView() const { return m_pictureView; }
    QWidget *leftSideControlsWidget() const { return m_leftSideControlsWidget; }
    QWidget *rightSideControlsWidget() const { return m_rightSideControlsWidget; }
    ActionsView *actionsView() const { return m_actionsView; }

signals:
    void saveEntityPictureRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *createLeftSideControlsWidget(Model *model);
    QWidget *createRightSideControlsWidget(Model *model);
    void layoutWidgets();

    PictureView *m_pictureView;
    QWidget *m_leftSideControlsWidget;
    QWidget *m_rightSideControlsWidget;
    ActionsView *m_actionsView;
};

} // namespace entity_picture_editor_impl
