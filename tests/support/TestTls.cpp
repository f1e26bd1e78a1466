/*
 * Makes a certificate authority and a server certificate in memory with OpenSSL and loads the
 * server's into a TLS server context. The constructor works in a fixed order: two P-256 keys, the
 * self-signed authority, the server certificate signed with the authority's key, the authority's
 * PEM file, then the context. The first step that fails ends it early, which leaves ok() false.
 */
#include "TestTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace platform::testing {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// The context has to name the real subject and issuer: "hash" is computed from the subject's
// public key, so that key must be set beforehand. X509_add_ext stores a copy, so ext is freed on
// both outcomes.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// A certificate for `subject`'s key, signed by `issuerKey` (itself when `issuer` is null).
Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial,
                     bool authority) {
    Cert cert(X509_new());
    // Version numbers count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert.get();
    bool ok =
        authority
            ? AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
                  AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                  AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash")
            : AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
                  AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
                  AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    // Signing comes last because the signature covers the fields set above. X509_sign returns the
    // signature's size, so zero or less is a failure.
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

bool WritePem(const std::string& path, X509* cert) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool ok = PEM_write_X509(file, cert) == 1;
    // fclose stands first so that the file is closed even after a failed write; a failed flush
    // counts as a failure too.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

TestTls::TestTls(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return;
    Cert ca = MakeCertificate(caKey.get(), ("Gyro test CA " + name).c_str(), nullptr, caKey.get(), 1, true);
    if (!ca) return;
    Cert server = MakeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false);
    if (!server) return;
    _caFile = (folder / (name + "-ca.pem")).string();
    if (!WritePem(_caFile, ca.get())) return;
    _context = SSL_CTX_new(TLS_server_method());
    if (!_context) return;
    // The context takes its own references, so the local key and certificate can be freed on
    // return.
    _ok = SSL_CTX_use_certificate(_context, server.get()) == 1 &&
          SSL_CTX_use_PrivateKey(_context, serverKey.get()) == 1 && SSL_CTX_check_private_key(_context) == 1;
}

TestTls::~TestTls() {
    if (_context) SSL_CTX_free(_context);
}

}  // namespace platform::testing
