// What a host for screen readers asks the game in words: the name of each hotspot, and
// what changed since it last asked. The game answers; the toolkit knows no words.
#pragma once

#include <string>

namespace platform {

class Label;

class Describer {
 public:
  virtual ~Describer() = default;
  // The hotspot's name as a button would carry it, such as "START" or "Play Again".
  virtual std::string NameOf(const Label& hotspot) const = 0;
  // Short plain sentences saying what changed since the last call; empty when nothing did.
  virtual std::string Changes() = 0;
};

}  // namespace platform
