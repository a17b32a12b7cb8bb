// The headless host: runs a Form without a display, for tests and benchmarks.
//
// Implements: a virtual clock (Advance fires every due timer in deadline order, at its
// deadline), pointer moves and clicks at window pixels through the form's hit-testing,
// keys for the keyboard focus,
// the composed window as a Bitmap, and every sound request with its virtual time.
// Lacks: a real window, real sound, the cursor's picture (CursorAt says which one shows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/system.h"

namespace platform::headless {

struct SoundRequest {
  std::int64_t time_ms;
  std::string path;
};

class Host : public Services {
 public:
  // Attaches to the form and runs its Load handler at virtual time 0.
  explicit Host(Form& form);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  std::int64_t Now() const { return clock_.NowMs(); }
  // Moves time on by ms, firing each timer as its deadline comes.
  void Advance(std::int64_t ms);

  void MoveTo(int x, int y);
  void Press();
  void Release();
  void Click(int x, int y);  // move there, press and release
  void Key(platform::Key key) { form_.PressKey(key); }
  int PointerX() const { return x_; }
  int PointerY() const { return y_; }
  MousePointer Cursor() const { return form_.CursorAt(x_, y_); }

  const Bitmap& Screen() { return form_.Compose(); }
  const std::vector<SoundRequest>& Sounds() const { return sounds_; }
  void ClearSounds() { sounds_.clear(); }
  bool Ended() const { return form_.Ended(); }

  void PlaySound(const std::string& path) override;

 private:
  Form& form_;
  VirtualClock clock_;
  std::vector<SoundRequest> sounds_;
  int x_ = -1, y_ = -1;
};

}  // namespace platform::headless
