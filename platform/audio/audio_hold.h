#pragma once
// AudioHold: the engine system that pauses every sound while the game is held
// (a full-screen ad, the background) and lets it go on where it stood after.
#include "platform/core/engine.h"

namespace cb {

class AudioHold final : public EngineSystem {
 public:
  /// Joins `engine`'s systems until destroyed; the engine must outlive it.
  explicit AudioHold(Engine& engine);
  ~AudioHold() override;
  AudioHold(const AudioHold&) = delete;
  AudioHold& operator=(const AudioHold&) = delete;

  void HoldChanged(bool held) override;

 private:
  Engine& engine_;
};

}  // namespace cb
