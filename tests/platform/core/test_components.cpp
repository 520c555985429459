/*
 * Backs the recorder component with one journal that every instance in the process shares, built
 * on first use, so a test must clear it before relying on its contents.
 */
#include "tests/platform/core/test_components.h"
#include "platform/core/core_classes.h"
#include "tests/register_classes.h"

namespace cb::test {

std::vector<std::string>& Recorder::Journal() {
  static std::vector<std::string> j;
  return j;
}

CB_DEFINE_CLASS(Recorder, Component)
void Recorder::Describe(ClassBuilder<Recorder>& c) {
  c.op("Ping", &Recorder::Ping).field("pings", &Recorder::pings).field("label", &Recorder::label);
  c.op("Doubled", &Recorder::Doubled).field("partner", &Recorder::partner).field("updates", &Recorder::updates);
}

CB_TEST_REGISTERS(RegisterCoreClasses(); Recorder::StaticClass(););

}  // namespace cb::test
