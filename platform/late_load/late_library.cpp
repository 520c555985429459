#include "platform/late_load/late_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace cb {
namespace {

[[noreturn]] void Fail(const char* what, const char* name, const char* why) {
  std::fprintf(stderr, "curbside: %s %s (%s)\n", what, name, why && *why ? why : "not found");
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

bool LateLibrary::Available(std::string& why) {
  // One lock for every late library: opening happens once a library, and the first calls may
  // come from two threads at once (the game's and the sound device's).
  static std::mutex opening;
  const std::lock_guard lock(opening);
  if (!handle_) {
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* said = dlerror();  // names the library and why it is not there
      why = said ? said : std::string(soname_) + ": not found";
      return false;
    }
  }
  return true;
}

void* LateLibrary::Open() {
  if (std::string why; !Available(why)) Fail("cannot load", soname_, why.c_str());
  return handle_;
}

void* LateLibrary::Function(const char* name) {
  void* handle = Open();
  dlerror();
  void* fn = dlsym(handle, name);
  if (!fn) Fail("cannot find", name, dlerror());
  return fn;
}

bool LateLibrary::IsLoaded(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // RTLD_NOLOAD still counts a reference
  return handle != nullptr;
}

}  // namespace cb
