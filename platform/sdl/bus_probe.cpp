// The accessibility bus asked on a thread of its own (see bus_probe.h).
#include "platform/sdl/bus_probe.h"

#include <dbus/dbus.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace platform::sdl {

struct BusProbe::State {
  int fd = -1;
  std::atomic<Verdict> verdict{Verdict::kPending};
  ~State() {
    if (fd >= 0) close(fd);
  }
};

namespace {

using Verdict = BusProbe::Verdict;

// A failure's verdict: a bus that took the call and gave no answer in D-Bus's time is
// silent; anything else means there is no bus to speak of.
Verdict Failed(const DBusError& error) {
  const bool silent = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) ||
                      dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT) ||
                      dbus_error_has_name(&error, DBUS_ERROR_TIMED_OUT);
  return silent ? Verdict::kSilent : Verdict::kAbsent;
}

// A private connection, closed when it goes.
struct Connection {
  DBusConnection* c = nullptr;
  ~Connection() {
    if (!c) return;
    dbus_connection_close(c);
    dbus_connection_unref(c);
  }
};

// Calls a method without arguments and waits for D-Bus's default time; true with its
// reply's string argument (where it has one) in text.
bool Call(DBusConnection* c, const char* destination, const char* path, const char* interface, const char* method,
          DBusError& error, std::string* text = nullptr) {
  DBusMessage* message = dbus_message_new_method_call(destination, path, interface, method);
  if (!message) return false;
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, message, -1, &error);
  dbus_message_unref(message);
  if (!reply) return false;
  const char* s = nullptr;
  if (text && dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &s, DBUS_TYPE_INVALID)) *text = s;
  dbus_message_unref(reply);
  return true;
}

Verdict Ask(std::string address) {
  DBusError error;
  dbus_error_init(&error);
  Verdict verdict = Verdict::kAnswers;
  if (address.empty()) {
    Connection session{dbus_bus_get_private(DBUS_BUS_SESSION, &error)};
    if (session.c) dbus_connection_set_exit_on_disconnect(session.c, FALSE);
    if (!session.c ||
        !Call(session.c, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", error, &address)) {
      verdict = Failed(error);
    } else if (address.empty()) {
      verdict = Verdict::kAbsent;
    }
  }
  if (verdict == Verdict::kAnswers) {
    Connection bus{dbus_connection_open_private(address.c_str(), &error)};
    if (bus.c) dbus_connection_set_exit_on_disconnect(bus.c, FALSE);
    if (!bus.c || !dbus_bus_register(bus.c, &error) ||
        !Call(bus.c, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.freedesktop.DBus.Peer", "Ping",
              error)) {
      verdict = Failed(error);
    }
  }
  dbus_error_free(&error);
  return verdict;
}

}  // namespace

std::unique_ptr<BusProbe> BusProbe::Start(std::string x11_address) {
  auto state = std::make_shared<State>();
  state->fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (state->fd < 0) return nullptr;
  const char* named = std::getenv("AT_SPI_BUS_ADDRESS");
  std::string address = named && *named ? named : std::move(x11_address);
  // The thread takes no signals: SIGINT and SIGTERM reach the game's own thread, whose
  // wait they end.
  sigset_t all, was;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &was);
  bool started = true;
  try {
    // Detached: a bus that never answers keeps the thread until D-Bus gives up, and the
    // game neither waits for it nor for its end.
    std::thread([state, address = std::move(address)] {
      state->verdict = Ask(address);
      const std::uint64_t one = 1;
      if (write(state->fd, &one, sizeof one) < 0) {
        // Cannot fail on an eventfd short of overflowing it.
      }
    }).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &was, nullptr);
  if (!started) return nullptr;
  return std::make_unique<BusProbe>(std::move(state));
}

BusProbe::BusProbe(std::shared_ptr<State> state) : state_(std::move(state)) {}
BusProbe::~BusProbe() = default;

int BusProbe::Descriptor() const { return state_->fd; }

BusProbe::Verdict BusProbe::Take() {
  const Verdict verdict = state_->verdict;
  std::uint64_t count = 0;
  if (verdict != Verdict::kPending && read(state_->fd, &count, sizeof count) < 0) {
    // Drained already.
  }
  return verdict;
}

}  // namespace platform::sdl
