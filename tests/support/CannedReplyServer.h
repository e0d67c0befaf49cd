#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/LocalHttpServer.h"

namespace tz {

// A web server on 127.0.0.1 that answers every GET on one route pattern (a regular expression) with the
// status, body and content type the test chose, and records the requests it was asked for.
class CannedReplyServer {
public:
    explicit CannedReplyServer(const std::string& pattern)
    {
        http.routes().Get(pattern, [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            targets.push_back(req.target);
            lastParams = req.params;
            res.status = status;
            res.set_content(body, contentType);
        });
        http.Start();
    }

    void Answer(int code, std::string text, std::string type = "application/json")
    {
        std::lock_guard<std::mutex> lock(mutex);
        status = code;
        body = std::move(text);
        contentType = std::move(type);
    }
    // Path and query of every request, in order.
    std::vector<std::string> Targets()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return targets;
    }
    // A query parameter of the latest request ("" when absent).
    std::string LastParam(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = lastParams.find(name);
        return it == lastParams.end() ? std::string() : it->second;
    }
    std::string Url() const { return http.Url(); }

private:
    std::mutex mutex;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::string> targets;
    httplib::Params lastParams;
    // Last, so the server stops before what it serves goes.
    LocalHttpServer http;
};

} // namespace tz
