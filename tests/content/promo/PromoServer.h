#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gw::test {

// A throwaway certificate authority made for one test, and the loopback
// server certificates it signs.
class TestCa {
public:
    explicit TestCa(const std::string& name);
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    // A certificate for 127.0.0.1 signed by this authority; the caller frees both.
    void issueLoopback(X509*& cert, EVP_PKEY*& key) const;
    // The authority's certificate as a PEM file, for the game to trust.
    void writePem(const std::filesystem::path& file) const;

private:
    X509* cert_ = nullptr;
    EVP_PKEY* key_ = nullptr;
};

// What the server answers for one path.
struct Answer {
    int status = 200;
    std::string body;
    std::string type = "application/xml";
    int delayMs = 0;
    bool cutOff = false;  // the connection drops halfway through the body
};

// The publisher's hosts on the loopback over HTTPS: the common document, the
// menu document and the images of tests/data/promo, each answer replaceable.
class PromoServer {
public:
    explicit PromoServer(const TestCa& ca);
    ~PromoServer();

    std::string host() const { return "https://127.0.0.1:" + std::to_string(port_); }
    // A file of tests/data/promo as served, {host} filled in.
    std::string file(const std::string& name) const;
    void answer(const std::string& path, Answer a);
    int hits(const std::string& path) const;
    // The most requests for paths starting with `prefix` that were being answered at once.
    int mostAtOnce(const std::string& prefix) const;

    static constexpr const char* kCommon = "/ads2018/allcomman.xml";
    static constexpr const char* kMenu = "/PromotionXmls/Action.xml";

private:
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;  // the handler thread reads what the test writes
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    std::map<std::string, int> open_;  // by path: answers under way
    std::vector<std::map<std::string, int>> openSnapshots_;
};

}  // namespace gw::test
