/*
 * Creates requests and either submits them to the network system or completes them on the spot
 * with an error. In both cases Get returns a usable request, never null, and complete is where the
 * outcome is stored.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Reachability.h"
#include "engine/net/NetworkSystem.h"

namespace gw {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Get(std::move(url), Options{}); }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
    auto req = std::make_shared<WebRequest>(std::move(url), options);
    if (Reachability::internetReachability() == NetworkReachability::NotReachable) {
        // Completed before Get returns, so isDone is already true and a caller handles this like
        // any other failed request.
        req->complete(Result::ConnectionError, 0, {}, "No network connection");
        return req;
    }
    auto* net = Engine::currentSystem<NetworkSystem>();
    if (!net) {
        req->complete(Result::ConnectionError, 0, {}, "Web requests are not available in this run");
        return req;
    }
    net->submit(req);
    return req;
}

void WebRequest::complete(Result r, long code, std::vector<uint8_t> body, std::string error) {
    result_ = r;
    responseCode_ = code;
    data_ = std::move(body);
    error_ = std::move(error);
    if (r != Result::Success) Log::warningf("Web request {} failed: {}", url_, error_);
}

}  // namespace gw
