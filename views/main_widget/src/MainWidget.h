#pragma once

#include <QWidget>

class AppContext;
class Network;
class Profile;
class QMenuBar;
class ViewContext;

// The composition root of one profile: its locked local database, storage, engine, model,
// controller and ViewContext, the per-profile services, and the UI scheme widget under an
// optional banner. The tab of an active profile in the central tab widget.
class MainWidget : public QWidget
{
    Q_OBJECT

public:
    // The main widget's view context takes the network over.
    static MainWidget *createImpl(Profile *profile, Network *network, AppContext *appContext, QWidget *parent);
    static bool isMainWidget(const QWidget *widget);
    // The folder of every profile's database folder.
    static QString cacheFolderPath();
    // A folder of the profile's key exists and nobody holds it locked.
    static bool isDatabaseDirExistsAndUnlocked(const Profile *profile);

    virtual ViewContext *viewContext() const = 0;
    virtual QMenuBar *createMenuBar(QWidget *parent) = 0;
    // The tab turns into a welcome widget and the database folder is removed afterwards.
    virtual void closeAndCleanupLocalStorage() = 0;
    virtual void clearStorageCache() = 0;

signals:
    void isAboutToBeDestroyed(MainWidget *mainWidget);
    void recreateRequested(MainWidget *mainWidget);
    void replaceWithWelcomeWidgetRequested(MainWidget *mainWidget);
    void setAsCurrentWidgetInCentralTabWidgetRequested(MainWidget *mainWidget);

protected:
    explicit MainWidget(QWidget *parent);
};
