#pragma once

#include <QObject>

#include <memory>

class GreenTimer;

namespace client_server_protocol {
class Request;
}

namespace network_impl {

// Remembers the latest user request for 2 s; a request of the same type with the same
// arguments (request id aside) within that time is a duplicate.
class DuplicateRequestDetector : public QObject
{
    Q_OBJECT

public:
    static constexpr int MemoryMs = 2000;

    explicit DuplicateRequestDetector(QObject *parent = nullptr);
    ~DuplicateRequestDetector() override;

    // Whether the request repeats the latest one; it becomes the latest either way.
    bool checkForDuplication(const client_server_protocol::Request &request);
    bool isRequestSameAsLatest(const client_server_protocol::Request &request) const;
    void setLatestRequest(const client_server_protocol::Request &request);
    void deleteLatestRequest();

private:
    std::unique_ptr<client_server_protocol::Request> m_latestRequest;
    GreenTimer *m_timer;
};

} // namespace network_impl
