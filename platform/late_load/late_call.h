#pragma once
// CB_LATE_LIBRARY(library, "soname") defines `library()`, the cb::LateLibrary of
// that shared library, made on first use.
//
// CB_LATE_CALL(library, ret, name, (params), (args)) defines the C function
// `name` as the program sees it: its first call looks the real one up in
// `library` (a function returning a cb::LateLibrary&), and every call goes on
// to that. The header's declaration of `name` must be in scope: a return or
// parameter list that differs from it is a compile error, so these lines cannot
// drift from the library they stand for.
#include "platform/late_load/late_library.h"

#define CB_LATE_LIBRARY(library, soname) \
  namespace {                            \
  cb::LateLibrary& library() {           \
    static cb::LateLibrary lib(soname);  \
    return lib;                          \
  }                                      \
  }

#define CB_LATE_CALL(library, ret, name, params, args)                                     \
  ret name params {                                                                        \
    static const auto real = reinterpret_cast<decltype(&name)>(library().Function(#name)); \
    return real args;                                                                      \
  }
