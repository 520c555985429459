#pragma once
// A bare engine with scripted input on a 1280x720 screen, for the look rig.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/names.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"

namespace curbside::test {

class LookTest : public ::testing::Test {
 protected:
  LookTest() { cb::log::SetEcho(false); }
  ~LookTest() override { cb::log::SetEcho(true); }

  /// A field read by name, the way a script reads it (private ones included).
  static cb::Value Read(const cb::Component& c, const char* field) {
    const cb::Field* f = c.GetClassInfo().FindField(field);
    EXPECT_NE(f, nullptr) << c.GetClassInfo().name << " has no field " << field;
    return f ? f->get(&c) : cb::Value();
  }
  static float Num(const cb::Component& c, const char* field) {
    const cb::Value v = Read(c, field);
    const double* d = v.As<double>();
    EXPECT_NE(d, nullptr) << field << " is no number";
    return d ? static_cast<float>(*d) : 0.f;
  }

  cb::Engine engine;
  cb::ScriptedInputBackend pointer;
  cb::InputSystem input{engine, pointer};
};

}  // namespace curbside::test
