/*
 * Opens libcurl at run time and fills one process-wide table of function pointers with its entry
 * points. Get runs Load on its first call and keeps the answer. Load opens the library, binds the
 * names, then runs the global set-up, and gives up with a logged error at the first of these
 * stages that fails. Callers reach libcurl through the returned table, so they must check it for
 * null first.
 */
#include "platform/web/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/Log.h"

namespace Engine::Web {
namespace {

// The ABI name every libcurl build since 7.16 carries (the OpenSSL and GnuTLS builds alike).
constexpr const char* kLibraryName = "libcurl.so.4";

// The function type comes from the field passed in, so a name paired with the wrong field would
// still compile. `missing` keeps the first name not found.
template <class Function>
bool Bind(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function && missing.empty()) missing = name;
  return function != nullptr;
}

const CurlLibrary* Load() {
  // RTLD_NOW resolves the library's functions here, so an unresolved one shows up as a failed load
  // and not at some later call. The handle stays open because the table's pointers lead into the
  // library.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    Log::Error(std::string("[CurlLibrary] cannot load ") + kLibraryName + ": " + (why ? why : "?") +
               "; web requests will fail");
    return nullptr;
  }
  static CurlLibrary curl;
  std::string missing;
  // `&` rather than `&&`: every name is looked up even after one is missing.
  const bool bound = Bind(library, "curl_global_init", curl.global_init, missing) &
                     Bind(library, "curl_easy_init", curl.easy_init, missing) &
                     Bind(library, "curl_easy_cleanup", curl.easy_cleanup, missing) &
                     Bind(library, "curl_easy_setopt", curl.easy_setopt, missing) &
                     Bind(library, "curl_easy_getinfo", curl.easy_getinfo, missing) &
                     Bind(library, "curl_easy_strerror", curl.easy_strerror, missing) &
                     Bind(library, "curl_multi_init", curl.multi_init, missing) &
                     Bind(library, "curl_multi_cleanup", curl.multi_cleanup, missing) &
                     Bind(library, "curl_multi_setopt", curl.multi_setopt, missing) &
                     Bind(library, "curl_multi_add_handle", curl.multi_add_handle, missing) &
                     Bind(library, "curl_multi_remove_handle", curl.multi_remove_handle, missing) &
                     Bind(library, "curl_multi_perform", curl.multi_perform, missing) &
                     Bind(library, "curl_multi_poll", curl.multi_poll, missing) &
                     Bind(library, "curl_multi_wakeup", curl.multi_wakeup, missing) &
                     Bind(library, "curl_multi_info_read", curl.multi_info_read, missing) &
                     Bind(library, "curl_url", curl.url, missing) &
                     Bind(library, "curl_url_cleanup", curl.url_cleanup, missing) &
                     Bind(library, "curl_url_get", curl.url_get, missing) &
                     Bind(library, "curl_url_set", curl.url_set, missing) &
                     Bind(library, "curl_url_strerror", curl.url_strerror, missing) &
                     Bind(library, "curl_free", curl.free, missing);
  if (!bound) {
    Log::Error(std::string("[CurlLibrary] ") + kLibraryName + " has no " + missing + " (older than 7.80?); web requests will fail");
    return nullptr;
  }
  // Once per process, before any other call: libcurl's global set-up is not thread-safe.
  if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    Log::Error("[CurlLibrary] libcurl's global initialisation failed; web requests will fail");
    return nullptr;
  }
  return &curl;
}

}  // namespace

// A failed load is remembered too: Get then returns null for the rest of the process and does not
// try again.
const CurlLibrary* CurlLibrary::Get() {
  static const CurlLibrary* const loaded = Load();
  return loaded;
}

}  // namespace Engine::Web
