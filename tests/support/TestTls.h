#pragma once
// Certificates made on the spot for HTTPS tests: a throw-away certificate authority and a server
// certificate it signed for 127.0.0.1 and localhost. Nothing is read from or left outside the folder given.
#include <filesystem>
#include <memory>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace platform::testing {

class TestTls {
  public:
    // Writes "<name>-ca.pem" (the authority a client must trust) into `folder`.
    TestTls(const std::filesystem::path& folder, const std::string& name);
    ~TestTls();
    TestTls(const TestTls&) = delete;
    TestTls& operator=(const TestTls&) = delete;

    bool ok() const { return _ok; }
    const std::string& caFile() const { return _caFile; }
    // A server context presenting the signed certificate.
    SSL_CTX* serverContext() const { return _context; }

  private:
    bool _ok = false;
    std::string _caFile;
    SSL_CTX* _context = nullptr;
};

}  // namespace platform::testing
