#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"

namespace gw {

// One HTTP(S) GET, run by libcurl on a worker thread and completed on the
// main thread at the start of a frame, so a routine can `co_await WaitFor{req}`
// and read the result without locks. Only http and https are spoken,
// certificates are checked, and every transfer has a timeout and a size cap.
class WebRequest : public AsyncOperation {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    struct Options {
        long timeoutSeconds = 10;
        long connectTimeoutSeconds = 5;
        size_t maxBytes = 4 * 1024 * 1024;
        bool verifyCertificates = true;  // switched off only by tests on loopback
        bool httpsOnly = false;          // refuse plain http, redirects included
        std::string caFile;              // CA bundle used in place of the default one; empty: the default
    };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url, Options options);

    bool isDone() const override { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    bool succeeded() const { return result_ == Result::Success; }
    long responseCode() const { return responseCode_; }
    const std::string& url() const { return url_; }
    const std::string& error() const { return error_; }       // empty on success
    const std::vector<uint8_t>& data() const { return data_; }
    std::string text() const { return std::string(data_.begin(), data_.end()); }

    // Called by the network system on the main thread.
    void complete(Result r, long code, std::vector<uint8_t> body, std::string error);

    WebRequest(std::string url, Options o) : url_(std::move(url)), options_(o) {}
    const Options& options() const { return options_; }

private:
    std::string url_;
    Options options_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::vector<uint8_t> data_;
    std::string error_;
};

}  // namespace gw
