/*
 * Hashes the bytes in one pass through OpenSSL's EVP interface and spells the digest as hex. If
 * any step fails it logs an error and returns an empty string, which callers can tell from a real
 * digest.
 */
#include "platform/Md5.h"

#include <memory>

#include <openssl/evp.h>

#include "engine/base/Log.h"

namespace platform {

std::string Md5Hex(std::string_view bytes)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        engine::Log::Error("MD5 is not available");
        return "";
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: byte 0x3F becomes "3" and then "f".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

} // namespace platform
