// Whether the accessibility bus answers, asked on a thread of its own before the screen
// readers' bridge starts: the bridge's start waits on the bus without a limit of its own
// (D-Bus's 25 s), and the game's thread must never wait on a bus that does not answer.
//
// The thread asks what the bridge would ask, in the same order, on connections of its
// own (libdbus, no GLib, no ATK): the bus's address (AT_SPI_BUS_ADDRESS, else the one the
// X server's root window names, else the session bus's org.a11y.Bus), then whether the
// accessibility bus takes a connection and its registry answers a ping (which also
// starts the registry where the bus starts it on demand). The game's thread learns the
// verdict through a descriptor its wait watches, and starts the bridge only on a bus
// that answered.
#pragma once

#include <memory>
#include <string>

namespace platform::sdl {

class BusProbe {
 public:
  enum class Verdict {
    kPending,  // still asking
    kAnswers,  // the bus and its registry answered
    kAbsent,   // no bus: no address, nothing listening, no such service
    kSilent,   // a bus, its accessibility service or its registry did not answer
  };

  // Starts asking; x11_address is the bus the X server's root window names (empty where
  // it names none, or the window is not on X11). Null when no thread can start.
  static std::unique_ptr<BusProbe> Start(std::string x11_address);
  struct State;
  explicit BusProbe(std::shared_ptr<State> state);
  ~BusProbe();
  BusProbe(const BusProbe&) = delete;
  BusProbe& operator=(const BusProbe&) = delete;

  // Readable once the verdict is in.
  int Descriptor() const;
  // The verdict so far; once in, the descriptor is drained.
  Verdict Take();

 private:
  std::shared_ptr<State> state_;  // shared with the thread, which may outlive the probe
};

}  // namespace platform::sdl
