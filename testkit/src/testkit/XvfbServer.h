#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace testkit {

// A private X server (Xvfb, one 24-bit screen) for tests that need a real display, such
// as OpenGL drawing with Mesa's software renderer. It picks a free display number
// itself; start() points DISPLAY at it and the destructor ends it.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // False, with errorString(), when the server does not come up in time. The screen is
    // given as Xvfb takes it: width x height x depth.
    bool start(const QString &screen = QStringLiteral("1280x1024x24"));
    // With more Xvfb arguments, such as "-extension MIT-SHM" to leave an extension out.
    bool start(const QString &screen, const QStringList &extraArguments);
    QString display() const { return m_display; }
    QString errorString() const { return m_errorString; }

private:
    std::unique_ptr<QProcess> m_process;
    QString m_display;
    QString m_errorString;
};

} // namespace testkit
