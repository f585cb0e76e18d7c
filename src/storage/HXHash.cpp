/*
 * Computes MD5 through OpenSSL's EVP interface and spells the digest in hex, high half of each
 * byte first, so 0x3a becomes "3a".
 */
#include "storage/HXHash.h"

#include <openssl/evp.h>

#include <memory>

std::string HXHash::GetHash(std::string_view str) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // A failed step returns 32 zeros, so callers still get text of the usual length.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), str.data(), str.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    return std::string(32, '0');  // only when OpenSSL itself is broken
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0F]);
  }
  return out;
}
