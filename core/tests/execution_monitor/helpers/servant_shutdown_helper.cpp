// A small program for the servant thread tests: its servant is still busy when the
// application object goes (as when the application quits while an engine is starting).
// It prints "servant destroyed" when the servant was destroyed by then, else "servant
// left", and exits with 0 or 1.
#include "ServantThread.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> g_servantDestroyed{false};
std::atomic<bool> g_servantStarted{false};

class Servant : public QObject
{
public:
    ~Servant() override { g_servantDestroyed = true; }
};

} // namespace

int main(int argc, char **argv)
{
    {
        QCoreApplication app(argc, argv);
        auto *servant = new Servant;
        auto *thread = new ServantThread(servant, &app);
        // The servant's start-up work lasts until the application object is on its way.
        QObject::connect(thread, &QThread::started, servant, [] {
            g_servantStarted = true;
            while (QCoreApplication::instance())
                QThread::yieldCurrentThread();
        });
        thread->start();
        while (!g_servantStarted)
            QThread::yieldCurrentThread();
    }
    const bool destroyed = g_servantDestroyed;
    std::printf(destroyed ? "servant destroyed\n" : "servant left\n");
    std::fflush(stdout);
    return destroyed ? 0 : 1;
}
