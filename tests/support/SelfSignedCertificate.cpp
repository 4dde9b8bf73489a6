/*
 * Builds in memory a P-256 key and a certificate that names itself as issuer, valid from a minute
 * ago until an hour from now.
 */
#include "SelfSignedCertificate.h"

#include <stdexcept>

#include <openssl/x509v3.h>

namespace nettest {

SelfSignedCertificate::SelfSignedCertificate() : key_(EVP_EC_gen("P-256")), certificate_(X509_new()) {
    if (!key_ || !certificate_) throw std::runtime_error("self-signed certificate: out of memory");
    X509* cert = certificate_.get();
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key_.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // The name matches, so only the missing chain of trust can make a client refuse it.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // X509_add_ext stores a copy, so this one is freed here. The signature covers the extensions,
    // so this must come before X509_sign.
    if (X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert, altName, -1);
        X509_EXTENSION_free(altName);
    }
    if (X509_sign(cert, key_.get(), EVP_sha256()) == 0) throw std::runtime_error("self-signed certificate: not signed");
}

} // namespace nettest
