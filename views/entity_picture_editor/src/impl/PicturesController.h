#pragma once

#include "impl/common/AsyncTaskResultsList.h"
#include "impl/common/FilterId.h"
#include "impl/common/TransformImageTaskOptions.h"

#include <QHash>
#include <QObject>

#include <functional>

class EntityPictureEditorNeeds;
class QWidget;

namespace entity_picture_editor_impl {

class AdjustmentsChangedModelEvent;
class CurrentFilterChangedModelEvent;
class EditedPictureCropAreaChangedModelEvent;
class Model;
class ModelEvent;
class OriginalPictureChangedModelEvent;

// Keeps the edited picture and the filter previews of the model up to date by running
// transformations on worker threads, and saves. Of several quick requests of one kind
// only the newest result reaches the model; results come back on the GUI thread and
// are dropped once the controller is gone.
class PicturesController : public QObject
{
    Q_OBJECT

public:
    PicturesController(EntityPictureEditorNeeds *needs, Model *model, QWidget *widget, QObject *parent);

    void reloadUserPicture();
    void refreshEditedPicture();
    void refreshFilterPictures();
    // Renders the crop at full resolution and hands it to the host, if the host allows
    // it at that moment; a newer save drops this one.
    void saveEntityPictureAsync();
    // The save of a closing window: drops pending saves, saves as above and calls `done`
    // exactly once, after the picture went to the host or when nothing is handed over.
    void saveEntityPicture(const std::function<void()> &done);

    TransformImageTaskOptions makeTransformImageTaskOptionsForPictureSaving() const;

    AsyncTaskResultsList editedPictureTaskResults() const { return m_editedPictureTaskResults; }
    AsyncTaskResultsList filterPictureTaskResults(FilterId filterId) const;
    AsyncTaskResultsList saveTaskResults() const { return m_saveTaskResults; }

public slots:
    void onModelEvent(const entity_picture_editor_impl::ModelEvent &event);

private:
    void handle(const AdjustmentsChangedModelEvent &event);
    void handle(const CurrentFilterChangedModelEvent &event);
    void handle(const OriginalPictureChangedModelEvent &event);
    void handle(const EditedPictureCropAreaChangedModelEvent &event);

    // False, with a log line, when nothing may or can be saved now.
    bool canSave() const;
    void handOver(const QImage &image);

    EntityPictureEditorNeeds *m_needs;
    Model *m_model;
    QWidget *m_widget;
    qint64 m_nextTaskId = 1;
    AsyncTaskResultsList m_saveTaskResults;
    AsyncTaskResultsList m_editedPictureTaskResults;
    QHash<FilterId, AsyncTaskResultsList> m_filterPictureTaskResults;
};

} // namespace entity_picture_editor_impl
