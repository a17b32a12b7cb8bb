// The game in words, for screen readers: each hotspot's name and, after each action, what
// changed (the screen shown, a load or unload, a crossing and its arrival, where the four
// stand, who ate whom, the result and the clock's count). It only reads the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "platform/accessible.h"

class Form1Describer : public platform::Describer {
 public:
  explicit Form1Describer(const Form1& form) : form_(form) {}

  std::string NameOf(const platform::Label& hotspot) const override;
  std::string ScreenName() const override;
  std::string Changes() override;

 private:
  enum class Screen { None, Title, Instructions, PlayField, Failed, Succeeded };
  // What the sentences are about, as it stood when last asked.
  struct Seen {
    Screen screen = Screen::None;
    std::array<std::int16_t, 3> item_place{};
    std::int16_t boat_passenger = 0;
    std::int16_t boat_side = 0;
    bool crossing = false;
    std::int16_t game_result = 0;
  };
  Seen Look() const;

  const Form1& form_;
  Seen seen_;
};
