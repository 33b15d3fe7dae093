/*
 * Moves each request through stages guarded by one mutex: submit queues it, a worker takes it off
 * and runs a blocking curl transfer, and completeDownloads passes the outcome to the request on
 * its caller's thread. Workers only read the request's URL and options and fill a Finished record,
 * so the request's own result fields need no lock. Shutdown also raises an atomic flag that curl's
 * progress callback polls, which ends running transfers early.
 */
#include "engine/net/NetworkSystem.h"

#include <curl/curl.h>

#include <fmt/format.h>

namespace gw {
namespace {

// Collects one response on the worker's stack; cap is the limit in bytes, and overflowed records
// why onData stopped the transfer.
struct Body {
    std::vector<uint8_t> bytes;
    size_t cap;
    bool overflowed = false;
};

size_t onData(char* ptr, size_t size, size_t count, void* user) {
    auto* b = static_cast<Body*>(user);
    const size_t n = size * count;
    // Checked before copying, so bytes never grows past cap: with a cap of 100 and 90 held, a
    // chunk of 20 is refused whole.
    if (b->bytes.size() + n > b->cap) {
        b->overflowed = true;
        return 0;  // makes curl abort the transfer
    }
    b->bytes.insert(b->bytes.end(), ptr, ptr + n);
    return n;
}

// A nonzero return makes curl abort the transfer, so raising the flag ends it without waiting for
// the timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// curl_global_init is not thread-safe; do it once before any worker starts.
void initCurlOnce() {
    // A function-local static is initialised once, so building a second NetworkSystem does not
    // repeat the global setup.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

NetworkSystem::NetworkSystem(int workers) {
    initCurlOnce();
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

NetworkSystem::~NetworkSystem() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker between testing its wait condition and going to
        // sleep cannot miss the wake-up.
        stopping_ = true;
        queue_.clear();
        abort_ = true;
    }
    wake_.notify_all();
    // Workers use the mutex, queue and flags of this object, so they must have ended before its
    // members are destroyed.
    for (auto& t : workers_) t.join();
}

void NetworkSystem::submit(std::shared_ptr<WebRequest> request) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(request));
    }
    wake_.notify_one();
}

size_t NetworkSystem::pending() const {
    std::lock_guard lock(mutex_);
    // Counts requests not yet taken by completeDownloads: three submitted to two busy workers give
    // 1 queued + 2 in flight + 0 finished = 3.
    return queue_.size() + inFlight_ + finished_.size();
}

void NetworkSystem::completeDownloads() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets complete run without the mutex, so workers can keep
        // delivering meanwhile.
        done.swap(finished_);
    }
    for (auto& f : done) f.request->complete(f.result, f.code, std::move(f.body), std::move(f.error));
}

void NetworkSystem::work() {
    for (;;) {
        std::shared_ptr<WebRequest> req;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued work.
            if (stopping_) return;
            req = std::move(queue_.front());
            queue_.pop_front();
            ++inFlight_;
        }
        Finished f = perform(req);
        std::lock_guard lock(mutex_);
        // Shares one lock with the push below, so pending never sees the request in neither place.
        --inFlight_;
        finished_.push_back(std::move(f));
    }
}

NetworkSystem::Finished NetworkSystem::perform(const std::shared_ptr<WebRequest>& req) {
    Finished f{req, WebRequest::Result::ConnectionError, 0, {}, {}};
    CURL* curl = curl_easy_init();
    if (!curl) {
        f.error = "could not start a transfer";
        return f;
    }
    const auto& o = req->options();
    Body body{{}, o.maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, req->url().c_str());
    // Only web addresses: a configured "file://" or other scheme is refused.
    const char* protocols = o.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    if (!o.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, o.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, o.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals on worker threads
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, o.verifyCertificates ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, o.verifyCertificates ? 2L : 0L);
    // Refuses a response whose declared size is too large; onData enforces the same limit on the
    // bytes that actually arrive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Curl calls the progress function only when NOPROGRESS is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Gravewake/0.1");
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &f.code);
    curl_easy_cleanup(curl);

    // Tested first because an abort from onData also leaves rc as an error, which would otherwise
    // read as a connection failure.
    if (body.overflowed || rc == CURLE_FILESIZE_EXCEEDED) {
        f.result = WebRequest::Result::DataProcessingError;
        f.error = fmt::format("response larger than {} bytes", o.maxBytes);
    } else if (rc != CURLE_OK) {
        f.result = WebRequest::Result::ConnectionError;
        f.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else if (f.code >= 400) {
        // The transfer itself worked, but a status such as 404 becomes "HTTP 404" and the body is
        // dropped.
        f.result = WebRequest::Result::ProtocolError;
        f.error = fmt::format("HTTP {}", f.code);
    } else {
        f.result = WebRequest::Result::Success;
        f.body = std::move(body.bytes);
    }
    return f;
}

}  // namespace gw
