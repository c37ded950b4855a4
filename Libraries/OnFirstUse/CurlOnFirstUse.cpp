// The part of libcurl's interface the program calls, each function handing
// over to the library loaded on the first call. Should the library be
// missing, every call fails as libcurl's own calls fail, and the callers
// report it as any other network failure.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>
#include <mutex>

#include "LibraryOnFirstUse.h"

namespace {

// The ABI of libcurl 7.16 and later, under this name since then.
constexpr const char* kLibrary = "libcurl.so.4";

// One pointer for each libcurl function that is forwarded below. A new forwarder needs a pointer
// here, a lookup in Library and a function of the same name as libcurl's. The pointers are valid
// only when loaded is true.
struct Curl {
  bool loaded = false;
  CURLcode (*globalInit)(long);
  void (*globalCleanup)();
  CURL* (*easyInit)();
  // Declared with the dots, as in libcurl: on some platforms variable arguments are passed
  // differently from fixed ones, so a fixed signature could hand over the wrong value.
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  void (*easyCleanup)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  const char* (*easyStrerror)(CURLcode);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
  curl_mime* (*mimeInit)(CURL*);
  void (*mimeFree)(curl_mime*);
  curl_mimepart* (*mimeAddpart)(curl_mime*);
  CURLcode (*mimeName)(curl_mimepart*, const char*);
  CURLcode (*mimeType)(curl_mimepart*, const char*);
  CURLcode (*mimeEncoder)(curl_mimepart*, const char*);
  CURLcode (*mimeData)(curl_mimepart*, const char*, size_t);
  CURLcode (*mimeFiledata)(curl_mimepart*, const char*);
};

using OnFirstUse::Find;

// Loads libcurl on the first call from whichever forwarder comes first, then returns the same
// table. The outcome is final for the process, whether the load worked or not.
const Curl& Library() {
  static Curl curl;
  static std::once_flag once;
  // Concurrent first callers wait until the table is complete; later calls only check the flag.
  std::call_once(once, [] {
    void* library = OnFirstUse::OpenLibrary(kLibrary);
    if (!library) return;
    // One missing function turns the whole library off, even for callers that don't need it. The
    // chain ends at the first failed lookup, which keeps dlerror's text for the report.
    curl.loaded = Find(library, "curl_global_init", curl.globalInit) &&
                  Find(library, "curl_global_cleanup", curl.globalCleanup) &&
                  Find(library, "curl_easy_init", curl.easyInit) &&
                  Find(library, "curl_easy_setopt", curl.easySetopt) &&
                  Find(library, "curl_easy_perform", curl.easyPerform) &&
                  Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                  Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                  Find(library, "curl_easy_strerror", curl.easyStrerror) &&
                  Find(library, "curl_slist_append", curl.slistAppend) &&
                  Find(library, "curl_slist_free_all", curl.slistFreeAll) &&
                  Find(library, "curl_mime_init", curl.mimeInit) && Find(library, "curl_mime_free", curl.mimeFree) &&
                  Find(library, "curl_mime_addpart", curl.mimeAddpart) &&
                  Find(library, "curl_mime_name", curl.mimeName) && Find(library, "curl_mime_type", curl.mimeType) &&
                  Find(library, "curl_mime_encoder", curl.mimeEncoder) &&
                  Find(library, "curl_mime_data", curl.mimeData) &&
                  Find(library, "curl_mime_filedata", curl.mimeFiledata);
    if (!curl.loaded) OnFirstUse::ReportMissingFunction(kLibrary);
  });
  return curl;
}

}  // namespace

extern "C" {

// Usually the call that triggers the load, since CurlLibraryUse makes it before any transfer.
// CurlLibraryUse ignores the result, so a missing library shows only when the transfer itself is
// made.
CURLcode curl_global_init(long flags) {
  const Curl& curl = Library();
  return curl.loaded ? curl.globalInit(flags) : CURLE_FAILED_INIT;
}

// Undoes libcurl's own set-up only. The library stays open and the table stays valid for a later
// curl_global_init.
void curl_global_cleanup() {
  const Curl& curl = Library();
  if (curl.loaded) curl.globalCleanup();
}

// Null is also libcurl's own answer on failure, so Fetch needs one check for both and reports that
// it cannot create a transfer.
CURL* curl_easy_init() {
  const Curl& curl = Library();
  return curl.loaded ? curl.easyInit() : nullptr;
}

// The option's number says the type of its value, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  const Curl& curl = Library();
  // Returns before va_start, so there is no argument list to end.
  if (!curl.loaded) return CURLE_FAILED_INIT;
  va_list arguments;
  // The arguments can't be passed on as they came to another function with dots; the value has to
  // be read with its exact type and passed again.
  va_start(arguments, option);
  CURLcode result;
  // The types' ranges start at rising numbers, so the first bound above the option decides.
  // CURLOPT_TIMEOUT_MS lies below the first bound and is read as a long, CURLOPT_URL in the next
  // range as a pointer, and CURLOPT_XFERINFOFUNCTION in the one after as a function pointer. The
  // tests must stay in this order. Callers must pass a real long for number options, hence 1L and
  // not 1.
  if (option < CURLOPTTYPE_OBJECTPOINT)
    result = curl.easySetopt(handle, option, va_arg(arguments, long));
  else if (option < CURLOPTTYPE_FUNCTIONPOINT)
    result = curl.easySetopt(handle, option, va_arg(arguments, void*));
  else if (option < CURLOPTTYPE_OFF_T)
    result = curl.easySetopt(handle, option, va_arg(arguments, void (*)()));
  else if (option < CURLOPTTYPE_BLOB)
    result = curl.easySetopt(handle, option, va_arg(arguments, curl_off_t));
  else
    result = curl.easySetopt(handle, option, va_arg(arguments, void*));
  va_end(arguments);
  return result;
}

// Blocks until the transfer ends; the write and progress functions set on the handle are called on
// this thread meanwhile.
CURLcode curl_easy_perform(CURL* handle) {
  const Curl& curl = Library();
  return curl.loaded ? curl.easyPerform(handle) : CURLE_FAILED_INIT;
}

// With no library there was no handle to begin with, so doing nothing leaks nothing.
void curl_easy_cleanup(CURL* handle) {
  const Curl& curl = Library();
  if (curl.loaded) curl.easyCleanup(handle);
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  const Curl& curl = Library();
  if (!curl.loaded) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, info);
  // The pointer's target differs with the information asked for, such as a long for the response
  // code, but one void pointer carries them all. libcurl picks the type from info.
  const CURLcode result = curl.easyGetinfo(handle, info, va_arg(arguments, void*));
  va_end(arguments);
  return result;
}

// Never null for want of the library: the fixed text stands in for any code, so CURLE_FAILED_INIT
// from the forwarders above reads as the real cause.
const char* curl_easy_strerror(CURLcode code) {
  const Curl& curl = Library();
  return curl.loaded ? curl.easyStrerror(code) : "The network library (libcurl) could not be loaded";
}

// Returns the list's head, which callers must keep for the next append. On null the old list is
// unchanged and still theirs to free.
curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const Curl& curl = Library();
  return curl.loaded ? curl.slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  const Curl& curl = Library();
  if (curl.loaded) curl.slistFreeAll(list);
}

// The result belongs to the caller and is to be freed with curl_mime_free, after the transfer that
// sends it.
curl_mime* curl_mime_init(CURL* handle) {
  const Curl& curl = Library();
  return curl.loaded ? curl.mimeInit(handle) : nullptr;
}

void curl_mime_free(curl_mime* mime) {
  const Curl& curl = Library();
  if (curl.loaded) curl.mimeFree(mime);
}

// The part belongs to the mime structure and goes with it; it has no free function of its own.
curl_mimepart* curl_mime_addpart(curl_mime* mime) {
  const Curl& curl = Library();
  return curl.loaded ? curl.mimeAddpart(mime) : nullptr;
}

// This and the other part setters fail with CURLE_FAILED_INIT without the library; the part is
// then null as well and is not touched.
CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
  const Curl& curl = Library();
  return curl.loaded ? curl.mimeName(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
  const Curl& curl = Library();
  return curl.loaded ? curl.mimeType(part, type) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_encoder(curl_mimepart* part, const char* encoding) {
  const Curl& curl = Library();
  return curl.loaded ? curl.mimeEncoder(part, encoding) : CURLE_FAILED_INIT;
}

// The size goes through unchanged, so CURL_ZERO_TERMINATED keeps its meaning for text that ends in
// a zero.
CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
  const Curl& curl = Library();
  return curl.loaded ? curl.mimeData(part, data, size) : CURLE_FAILED_INIT;
}

// Takes a file's path, not its content; the content is read while the transfer runs, so the file
// must still be there then.
CURLcode curl_mime_filedata(curl_mimepart* part, const char* path) {
  const Curl& curl = Library();
  return curl.loaded ? curl.mimeFiledata(part, path) : CURLE_FAILED_INIT;
}

}  // extern "C"
