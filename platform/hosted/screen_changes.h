// What changed on the emulated machine's screen since it was last
// presented, as every presenter of a hosted machine (the terminal's frames,
// the page's canvas, the headless machine's dumps) keeps it: the screen may
// have changed when the machine has counted a write to video RAM or a move
// of the cursor since.
#pragma once

#include <cstdint>

#include <platform/emulated/emulated_pc.h>

namespace textwin::hosted {

class ScreenChangeRecord {
 public:
  // The screen may differ from what was presented last.
  bool Changed() const { return emulated::ScreenChanges() != presented_; }
  // The screen as it is now has been presented.
  void Presented() { presented_ = emulated::ScreenChanges(); }
  // The next look finds a change, whatever happens meanwhile.
  void Forget() { presented_ = emulated::ScreenChanges() - 1; }

 private:
  uint32_t presented_ = 0;  // the machine's ScreenChanges when last presented
};

}  // namespace textwin::hosted
