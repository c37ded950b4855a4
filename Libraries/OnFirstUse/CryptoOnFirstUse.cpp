// The part of OpenSSL's libcrypto the program calls (the documents'
// SHA-256), each function handing over to the library loaded on the first
// call. Should the library be missing, every call fails as OpenSSL's own
// calls fail, and the callers report the checksum as not computed.
#include <openssl/evp.h>

#include <mutex>

#include "LibraryOnFirstUse.h"

namespace {

// OpenSSL 3's ABI.
constexpr const char* kLibrary = "libcrypto.so.3";

// The pointers may be called only when loaded is true, which means that every one of them was
// found. After a failed lookup the later ones are never filled in.
struct Crypto {
  bool loaded = false;
  EVP_MD_CTX* (*contextNew)();
  void (*contextFree)(EVP_MD_CTX*);
  const EVP_MD* (*sha256)();
  int (*digest)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*);
  int (*digestInit)(EVP_MD_CTX*, const EVP_MD*, ENGINE*);
  int (*digestUpdate)(EVP_MD_CTX*, const void*, size_t);
  int (*digestFinal)(EVP_MD_CTX*, unsigned char*, unsigned int*);
};

// Fills the table on the first call and returns the same one ever after. A failure is remembered
// too: the library is not tried again in this process.
const Crypto& Library() {
  static Crypto crypto;
  static std::once_flag once;
  // Threads that arrive during the first load wait here, so none sees a half-filled table.
  std::call_once(once, [] {
    void* library = OnFirstUse::OpenLibrary(kLibrary);
    // OpenLibrary has already reported this; loaded stays false.
    if (!library) return;
    using OnFirstUse::Find;
    // The chain stops at the first name not found, so the dlerror text in the report is about that
    // name.
    crypto.loaded = Find(library, "EVP_MD_CTX_new", crypto.contextNew) &&
                    Find(library, "EVP_MD_CTX_free", crypto.contextFree) &&
                    Find(library, "EVP_sha256", crypto.sha256) && Find(library, "EVP_Digest", crypto.digest) &&
                    Find(library, "EVP_DigestInit_ex", crypto.digestInit) &&
                    Find(library, "EVP_DigestUpdate", crypto.digestUpdate) &&
                    Find(library, "EVP_DigestFinal_ex", crypto.digestFinal);
    if (!crypto.loaded) OnFirstUse::ReportMissingFunction(kLibrary);
  });
  return crypto;
}

}  // namespace

extern "C" {

// The pointer comes from a lookup in the opened library's own handle, so this call reaches
// OpenSSL's function and not this one of the same name.
EVP_MD_CTX* EVP_MD_CTX_new() {
  const Crypto& crypto = Library();
  return crypto.loaded ? crypto.contextNew() : nullptr;
}

// Without the library no context was ever handed out, so there is nothing to free.
void EVP_MD_CTX_free(EVP_MD_CTX* context) {
  const Crypto& crypto = Library();
  if (crypto.loaded) crypto.contextFree(context);
}

const EVP_MD* EVP_sha256() {
  const Crypto& crypto = Library();
  return crypto.loaded ? crypto.sha256() : nullptr;
}

// OpenSSL's calls here return 1 on success. The 0 for a missing library leaves digest and length
// untouched, so callers must check the result before they read either.
int EVP_Digest(const void* data, size_t size, unsigned char* digest, unsigned int* length, const EVP_MD* type,
               ENGINE* engine) {
  const Crypto& crypto = Library();
  return crypto.loaded ? crypto.digest(data, size, digest, length, type, engine) : 0;
}

// Without the library both context and type are null here, and neither is looked at.
int EVP_DigestInit_ex(EVP_MD_CTX* context, const EVP_MD* type, ENGINE* engine) {
  const Crypto& crypto = Library();
  return crypto.loaded ? crypto.digestInit(context, type, engine) : 0;
}

int EVP_DigestUpdate(EVP_MD_CTX* context, const void* data, size_t size) {
  const Crypto& crypto = Library();
  return crypto.loaded ? crypto.digestUpdate(context, data, size) : 0;
}

int EVP_DigestFinal_ex(EVP_MD_CTX* context, unsigned char* digest, unsigned int* length) {
  const Crypto& crypto = Library();
  return crypto.loaded ? crypto.digestFinal(context, digest, length) : 0;
}

}  // extern "C"
