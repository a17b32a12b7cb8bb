// The game under the model's eye: the game in the headless host, every handler of the form
// wrapped so that the model hears what the toolkit delivers before the game's own wiring
// runs, and a check of the game against the model and the puzzle's invariants after every
// event and every timer tick.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/form1.h"
#include "platform/headless/host.h"
#include "tests/game/shake/events.h"
#include "tests/game/shake/model.h"

namespace zuzaz_test::shake {

struct ShakeOptions {
  int canvas_stride = 3;  // check every n-th figure pixel, on a rotating offset
};

class Shaker {
 public:
  using Options = ShakeOptions;

  explicit Shaker(Options options = {});
  ~Shaker();
  Shaker(const Shaker&) = delete;
  Shaker& operator=(const Shaker&) = delete;

  Form1& form() { return *form_; }
  platform::headless::Host& host() { return *host_; }
  const Model& model() const { return model_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::string& failure_kind() const { return failure_kind_; }

  // What the run went through, to show that the shaking reached the corners.
  struct Stats {
    long deals = 0, crossings = 0, won = 0, decided_while_crossing = 0, clicks_after_decision = 0, ticks = 0;
    std::array<long, 4> eaten{};
  };
  const Stats& stats() const { return stats_; }

  // Runs one event and checks the game after it (and after each timer tick inside it).
  // Returns false once anything has been found wrong.
  bool Apply(const Event& e);

 private:
  void Fail(const std::string& kind, const std::string& what);
  void Hook();
  void Delivered();
  void PlayAgain(bool panel_shown, std::int16_t index, const platform::ClickHandler& handler);
  void Tick(int t, const std::function<void()>& handler);
  void Check(const std::string& when);
  void CheckInvariants(const std::string& when);

  Options options_;
  std::unique_ptr<Form1> form_;
  std::unique_ptr<platform::headless::Host> host_;
  Model model_;
  Stats stats_;
  std::string failure_, failure_kind_;
  std::size_t events_ = 0;
  int delivered_click_ = -2;
};

}  // namespace zuzaz_test::shake
