#pragma once

#include <string>

// A self-signed certificate authority for "localhost" and 127.0.0.1, made at test time with
// its key: PEM files written into a folder. Trusting certificatePath trusts the servers that
// present it. Empty paths when OpenSSL could not make one.
struct TestCertificate
{
    std::string certificatePath;
    std::string keyPath;

    static TestCertificate make(const std::string& folder, const std::string& name);
};
