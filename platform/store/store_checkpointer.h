#pragma once
// Folds the current store's WAL back into its file at every scene load, the
// one moment a short pause goes unnoticed (automatic checkpoints are off).
#include <string>

#include "platform/core/engine.h"

namespace cb {

class StoreCheckpointer final : public EngineSystem {
 public:
  /// Joins the engine's systems until destroyed; the engine must outlive it.
  explicit StoreCheckpointer(Engine& engine);
  ~StoreCheckpointer() override;
  StoreCheckpointer(const StoreCheckpointer&) = delete;
  StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

  /// Checkpoints the current store, if one is set, after trying its file again if it runs from memory.
  void SceneLoaded(const std::string& name) override;

 private:
  Engine& engine_;
};

}  // namespace cb
