/*
 * Runs an HTTPS server on the loopback address for tests, with a certificate issued by a throwaway
 * authority. TestCa creates that authority, signs the server's certificate and can write its own
 * as PEM for a client to verify against. PromoServer answers from a table of paths that tests can
 * change while it runs. Requests arrive on the server's threads, so the table, the hit counts and
 * the record of open requests share one mutex.
 */
#include "tests/content/promo/PromoServer.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace gw::test {
namespace {

// Builds an extension from OpenSSL's text form. Some values are derived from the subject's key or
// from the issuer, so the certificate's public key must already be set.
void extend(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || !X509_add_ext(cert, ext, -1)) throw std::runtime_error("certificate extension refused");
    // X509_add_ext stores a copy, so this one still has to be freed.
    X509_EXTENSION_free(ext);
}

X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    // The field counts from zero: 2 means version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting a minute in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

}  // namespace

TestCa::TestCa(const std::string& name) {
    key_ = EVP_EC_gen("P-256");
    cert_ = newCertificate(key_, name.c_str(), 1);
    // Issuer and subject are the same, which makes this a self-signed root.
    X509_set_issuer_name(cert_, X509_get_subject_name(cert_));
    extend(cert_, cert_, NID_basic_constraints, "critical,CA:TRUE");
    extend(cert_, cert_, NID_key_usage, "critical,keyCertSign,cRLSign");
    extend(cert_, cert_, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the extensions; a later change would
    // invalidate it.
    X509_sign(cert_, key_, EVP_sha256());
}

TestCa::~TestCa() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
}

// The caller owns both results and has to free them.
void TestCa::issueLoopback(X509*& cert, EVP_PKEY*& key) const {
    key = EVP_EC_gen("P-256");
    cert = newCertificate(key, "127.0.0.1", 2);
    X509_set_issuer_name(cert, X509_get_subject_name(cert_));
    extend(cert, cert_, NID_basic_constraints, "critical,CA:FALSE");
    // Clients match the host they connect to against these names, so both the address and
    // localhost work.
    extend(cert, cert_, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    extend(cert, cert_, NID_ext_key_usage, "serverAuth");
    // Copies the authority's subject key identifier, which the constructor must have added.
    extend(cert, cert_, NID_authority_key_identifier, "keyid");
    X509_sign(cert, key_, EVP_sha256());
}

void TestCa::writePem(const std::filesystem::path& file) const {
    FILE* f = std::fopen(file.c_str(), "w");
    if (!f || !PEM_write_X509(f, cert_)) throw std::runtime_error("could not write " + file.string());
    std::fclose(f);
}

PromoServer::PromoServer(const TestCa& ca) {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    ca.issueLoopback(cert, key);
    server_ = std::make_unique<httplib::SSLServer>(cert, key);  // takes its own references
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server_->is_valid()) throw std::runtime_error("the test server refused its certificate");
    for (const char* image : {"menu_ad.png", "exit_ad.jpg", "tile_a.png", "tile_b.png", "too_wide.png"})
        answer(std::string("/img/") + image, {200, file(image), "image/png"});
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Answer a;
        {
            std::lock_guard lock(mutex_);
            // Counted before the lookup, so requests that end in 404 are included.
            ++hits_[req.path];
            auto it = answers_.find(req.path);
            if (it == answers_.end()) {
                res.status = 404;
                return;
            }
            // Working on a copy lets the lock go before the delay, and a later answer() cannot
            // change this reply.
            a = it->second;
            ++open_[req.path];
            // The number of open requests peaks right after an increment, so a snapshot here is
            // enough for mostAtOnce().
            openSnapshots_.push_back(open_);
        }
        // Sleeping under the lock would make requests wait for each other and hide any overlap.
        if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        {
            std::lock_guard lock(mutex_);
            --open_[req.path];
        }
        res.status = a.status;
        if (!a.cutOff) {
            res.set_content(a.body, a.type.c_str());
            return;
        }
        const std::string half = a.body.substr(0, a.body.size() / 2);
        // Announces the full size but sends half: for 10 bytes, the first call writes 5 and the
        // next, at offset 5, returns false.
        res.set_content_provider(a.body.size(), a.type.c_str(), [half](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == 0) sink.write(half.data(), half.size());
            return offset == 0;  // then gives up: the client sees the transfer cut short
        });
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The documents name images on this very server, so they wait for its port.
    answer(kCommon, {200, file("allcomman.xml")});
    answer(kMenu, {200, file("Action.xml")});
    // Listening blocks until stop(), so it needs its own thread. The constructor waits until the
    // server runs, so a client can connect at once.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PromoServer::~PromoServer() {
    // Must precede the join, which would otherwise wait forever.
    server_->stop();
    thread_.join();
}

std::string PromoServer::file(const std::string& name) const {
    std::ifstream in(std::filesystem::path(GW_TEST_DATA) / "promo" / name, std::ios::binary);
    if (!in) throw std::runtime_error("no test file " + name);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Each search starts again from the beginning, so host() must not contain the placeholder
    // itself.
    for (size_t at; (at = text.find("{host}")) != std::string::npos;) text.replace(at, 6, host());
    return text;
}

void PromoServer::answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
}

int PromoServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

}  // namespace gw::test

namespace gw::test {

// Sums the open requests under the prefix in each snapshot and keeps the largest sum: two on
// /img/a and one on /img/b give 3 for "/img/". Without a match the result is 0.
int PromoServer::mostAtOnce(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    int most = 0;
    for (const auto& snapshot : openSnapshots_) {
        int n = 0;
        for (const auto& [path, count] : snapshot)
            if (path.starts_with(prefix)) n += count;
        most = std::max(most, n);
    }
    return most;
}

}  // namespace gw::test
