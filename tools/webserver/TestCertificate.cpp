/*
 * Builds a self-signed P-256 certificate in memory with OpenSSL and writes it and its unencrypted
 * private key as two PEM files. A single success flag runs through building, signing and writing,
 * so a failed step skips the later ones. The OpenSSL objects are freed on both outcomes, and the
 * paths are filled in only on success.
 */
#include "webserver/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace
{

bool addExtension(X509* certificate, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    if (extension == nullptr)
    {
        return false;
    }
    // X509_add_ext stores a copy, so the extension is freed here whether or not adding worked.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

} // namespace

TestCertificate TestCertificate::make(const std::string& folder, const std::string& name)
{
    TestCertificate result;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    bool ok = key != nullptr && certificate != nullptr;
    if (ok)
    {
        // The field counts from zero: 2 means X.509 v3, which extensions require.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from one hour ago until one day ahead, which tolerates small clock differences.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME* subject = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        X509_set_issuer_name(certificate, subject);
        // Signing comes last because the signature covers the names, dates, key and extensions set
        // before it.
        ok = addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(certificate, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") &&
             X509_sign(certificate, key, EVP_sha256()) > 0;
    }
    // No separator is added: folder "out/" and name "a" give "out/a-cert.pem".
    const std::string certificatePath = folder + name + "-cert.pem";
    const std::string keyPath = folder + name + "-key.pem";
    if (ok)
    {
        FILE* certificateFile = std::fopen(certificatePath.c_str(), "wb");
        FILE* keyFile = std::fopen(keyPath.c_str(), "wb");
        ok = certificateFile != nullptr && keyFile != nullptr &&
             PEM_write_X509(certificateFile, certificate) == 1 &&
             PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (certificateFile != nullptr)
        {
            std::fclose(certificateFile);
        }
        if (keyFile != nullptr)
        {
            std::fclose(keyFile);
        }
    }
    // Both free functions accept null, so a failed allocation needs no separate path.
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (ok)
    {
        result.certificatePath = certificatePath;
        result.keyPath = keyPath;
    }
    return result;
}
