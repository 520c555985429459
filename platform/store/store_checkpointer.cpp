#include "platform/store/store_checkpointer.h"

#include "platform/store/store.h"

namespace cb {

StoreCheckpointer::StoreCheckpointer(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

StoreCheckpointer::~StoreCheckpointer() { engine_.RemoveSystem(this); }

void StoreCheckpointer::SceneLoaded(const std::string& /*name*/) {
  if (!store::HasCurrent()) return;
  // A store that lost its file tries it again here too.
  Store& s = store::Current();
  s.Retry();
  s.Checkpoint();
}

}  // namespace cb
