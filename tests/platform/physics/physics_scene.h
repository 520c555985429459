#pragma once
// Tiny physics scenes built in code, and a component that writes down every
// contact it hears about.
#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace cb::test {

/// Records "enter:NAME", "stay:NAME", "exit:NAME" and "hit:NAME" (NAME: the other
/// collider's object), with the physics step each came in.
class ContactLog : public Component {
  CB_COMPONENT(ContactLog)
 public:
  struct Entry {
    std::string what;
    std::uint64_t step;
  };
  std::vector<Entry> entries;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider& other) override { Add("enter:", other); }
  void OnTriggerStay(Collider& other) override { Add("stay:", other); }
  void OnTriggerExit(Collider& other) override { Add("exit:", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    entries.push_back({"hit:" + c.gameObject->name, PhysicsWorld::Get().stepCount()});
  }
  int Count(const std::string& what) const;
  /// The entries with consecutive repeats folded: "enter:a", "stay:a", "exit:a".
  std::vector<std::string> Folded() const;

 private:
  void Add(const char* kind, Collider& other);
};

/// A static floor: a 200 x 1 x 200 box whose top is at y = 0.
GameObject* MakeGround(float friction = 0.8f);
/// A box object: static with mass 0, dynamic otherwise; a trigger when asked.
GameObject* MakeBox(const std::string& name, const Vec3& position, const Vec3& size, float mass = 0.f,
                    bool trigger = false);

}  // namespace cb::test
