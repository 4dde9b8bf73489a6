#pragma once

#include <memory>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace nettest {

// A fresh key and a certificate for 127.0.0.1 signed by that same key: a TLS peer that no
// trusted authority vouches for.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();

    X509* Certificate() const { return certificate_.get(); }
    EVP_PKEY* Key() const { return key_.get(); }

private:
    struct FreeKey {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct FreeCertificate {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    std::unique_ptr<EVP_PKEY, FreeKey> key_;
    std::unique_ptr<X509, FreeCertificate> certificate_;
};

} // namespace nettest
