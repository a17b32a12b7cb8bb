// The game in words: the names of the hotspots and the sentences that say what changed,
// every text in the one table below.
#include "app/describe.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "app/hotspots.h"
#include "puzzle/rules.h"

namespace {

// Each value is an index into kTexts, so a new sentence goes in at the same position in both
// lists. The notes beside the values give the order in which Say expects its arguments.
enum class Text {
  Start,
  HighScores,
  MoreGames,
  EndTheGame,
  PlayAgain,
  FigureOnBank,  // %1 the figure, %2 the bank
  Boat,          // %1 the bank
  BoatWith,      // %1 the passenger, %2 the bank
  Hull,          // %1 the bank
  Unload,        // %1 the passenger
  TitleShown,
  InstructionsShown,
  NewGame,
  Loaded,       // %1 the figure
  Unloaded,     // %1 the figure, %2 the bank
  SetsOff,      // %1 the bank it makes for
  SetsOffWith,  // %1 the bank, %2 the passenger
  Arrives,      // %1 the bank
  OnBank,       // %1 the bank, %2 who stands there
  Nobody,
  Man,
  InTheBoat,  // %1 the figure
  Ate,        // %1 the eater, %2 the prey, %3 the bank
  Solved,
  Failed,     // %1 the clock's count
  Succeeded,  // %1 the clock's count
  Wolf,
  Sheep,
  Cabbage,
  RightBank,
  LeftBank,
  TitleScreen,
  InstructionsScreen,
  PlayFieldScreen,
  FailedScreen,
  SucceededScreen,
};

// Matched to Text by position alone. The instructions entry is two adjacent literals that the
// language joins into one, so a comma between them would shift every text after it.
constexpr std::string_view kTexts[] = {
    "START",
    "High Scores",
    "more games",
    "end the game",
    "Play Again",
    "%1, on the %2",
    "boat with the man, on the %1",
    "boat with the man and the %1, on the %2",
    "hull of the boat, on the %1",
    "unload the %1",
    "The title screen.",
    "The instructions: carry the wolf, the sheep and the cabbage across the river in the boat, one at a time. "
    "Left without the man, the wolf eats the sheep and the sheep eats the cabbage.",
    "A new game.",
    "The %1 is in the boat.",
    "The %1 is on the %2.",
    "The boat sets off for the %1.",
    "The boat sets off for the %1 with the %2.",
    "The boat arrives at the %1.",
    "On the %1: %2.",
    "nobody",
    "the man",
    "the %1 in the boat",
    "The %1 ate the %2 on the %3.",
    "Solved: all three are on the left bank.",
    "You failed. The clock counted %1. Play Again?",
    "You succeeded! The clock counted %1. Play Again?",
    "wolf",
    "sheep",
    "cabbage",
    "right bank",
    "left bank",
    "The title screen",
    "The instructions",
    "The river",
    "You failed",
    "You succeeded",
};
// Compares counts only: SucceededScreen is 35, so 36 texts are needed. It has to stay the last
// enumerator, and two entries swapped in the table would still compile.
static_assert(std::size(kTexts) == static_cast<std::size_t>(Text::SucceededScreen) + 1);

// Fills in a text in a single pass: %1 to %9 are replaced by the arguments in order, and
// everything else is copied. Inserted words are not scanned again, so a percent sign inside an
// argument stays as it is.
std::string Say(Text t, std::initializer_list<std::string> args = {}) {
  const std::string_view text = kTexts[static_cast<std::size_t>(t)];
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      // The increment steps over the digit so that it is not copied as well; '1' becomes index 0.
      const std::size_t n = static_cast<std::size_t>(text[++i] - '1');
      // A marker with no matching argument leaves nothing in the sentence.
      if (n < args.size()) out += *(args.begin() + n);
    } else {
      out += text[i];
    }
  }
  return out;
}

// Whatever is neither wolf nor sheep is named as the cabbage, so callers pass a figure, not a
// passenger code.
std::string Figure(std::int16_t item) {
  return Say(item == kWolf ? Text::Wolf : item == kSheep ? Text::Sheep : Text::Cabbage);
}
// By place code or boat side: the start bank is the right one.
std::string BankOfPlace(std::int16_t place) { return Say(place == kOnGoalBank ? Text::LeftBank : Text::RightBank); }
std::string BankOfSide(std::int16_t side) { return BankOfPlace(BankAt(side)); }

// Passenger codes are the figure plus one, a different numbering from the figures. Callers check
// here before they convert with ItemOf, so that an empty boat is never given a figure's name.
bool HasPassenger(std::int16_t passenger) {
  return passenger >= PassengerOf(kWolf) && passenger <= PassengerOf(kCabbage);
}

// "a", "a and b", "a, b and c".
std::string List(const std::vector<std::string>& words) {
  // Keeps the sentence whole for an empty bank: "On the left bank: nobody."
  if (words.empty()) return Say(Text::Nobody);
  std::string out = words.front();
  // Only the last word is joined with "and": three words give "a, b and c", two give "a and b".
  for (std::size_t i = 1; i < words.size(); ++i) out += (i + 1 == words.size() ? " and " : ", ") + words[i];
  return out;
}

}  // namespace

// Labels are recognised by address, so the argument must be one of this form's own controls, not a
// copy. Names that mention the passenger follow the form's present state, and a label matched by
// no test falls back to its caption.
std::string Form1Describer::NameOf(const platform::Label& l) const {
  for (int i = 0; i < 3; ++i) {
    if (&l == &form_.Label1[i]) return Say(i == 0 ? Text::Start : i == 1 ? Text::HighScores : Text::MoreGames);
  }
  if (&l == &form_.Label3) return Say(Text::Start);
  if (&l == &form_.Label2) return Say(Text::EndTheGame);
  if (&l == &form_.Label5 || &l == &form_.Label6) return Say(Text::PlayAgain);
  for (std::int16_t side : {kBoatAtStartBank, kBoatAtGoalBank}) {
    const BankHotspots& bank = kBankHotspots[static_cast<std::size_t>(side)];
    const std::string where = BankOfSide(side);
    for (std::int16_t item = 0; item < 3; ++item) {
      if (&l == &form_.Label4[bank.figures[static_cast<std::size_t>(item)]]) {
        return Say(Text::FigureOnBank, {Figure(item), where});
      }
    }
    const bool carries = HasPassenger(form_.BoatPassenger);
    const std::string passenger = carries ? Figure(ItemOf(form_.BoatPassenger)) : "";
    if (&l == &form_.Label4[bank.seat]) return Say(Text::Unload, {passenger});
    // The boat's hotspots are stored lower index first, which puts the hull second at the start
    // bank (3, 4) and first at the goal bank (10, 11). Both hull tests must come before the loop
    // below, which would otherwise give the hull the man's name.
    if (&l == &form_.Label4[bank.boat[1]] && side == kBoatAtStartBank) return Say(Text::Hull, {where});
    if (&l == &form_.Label4[bank.boat[0]] && side == kBoatAtGoalBank) return Say(Text::Hull, {where});
    for (std::int16_t h : bank.boat) {
      if (&l == &form_.Label4[h]) return carries ? Say(Text::BoatWith, {passenger, where}) : Say(Text::Boat, {where});
    }
  }
  return l.Caption();
}

// Takes a fresh look and leaves seen_ alone, so asking for the name does not swallow a change that
// Changes has yet to report.
std::string Form1Describer::ScreenName() const {
  switch (Look().screen) {
    case Screen::Title:
      return Say(Text::TitleScreen);
    case Screen::Instructions:
      return Say(Text::InstructionsScreen);
    case Screen::PlayField:
      return Say(Text::PlayFieldScreen);
    case Screen::Failed:
      return Say(Text::FailedScreen);
    case Screen::Succeeded:
      return Say(Text::SucceededScreen);
    case Screen::None:
      break;
  }
  return "";
}

// The result pictures lie inside Picture3, so they are consulted only when the play field is
// visible.
Form1Describer::Seen Form1Describer::Look() const {
  Seen s;
  if (form_.Picture3.Visible()) {
    s.screen = form_.Picture5.Visible()   ? Screen::Succeeded
               : form_.Picture4.Visible() ? Screen::Failed
                                          : Screen::PlayField;
  } else if (form_.Picture2.Visible()) {
    s.screen = Screen::Instructions;
  } else if (form_.Picture1.Visible()) {
    s.screen = Screen::Title;
  }
  s.item_place = form_.ItemPlace;
  s.boat_passenger = form_.BoatPassenger;
  s.boat_side = form_.BoatSide;
  // One timer runs for each direction, and CrossingTick stops it on landing, so either one running
  // means the boat is under way.
  s.crossing = form_.Timer1.Enabled() || form_.Timer2.Enabled();
  s.game_result = form_.GameResult;
  return s;
}

// Compares the window with the snapshot from the previous call and then replaces that snapshot, so
// a change is told once and a second call straight after returns an empty string. The first call
// compares against a default Seen, whose screen is None.
std::string Form1Describer::Changes() {
  const Seen was = seen_, now = Look();
  seen_ = now;
  std::vector<std::string> says;
  // Where the four stand: the man with the boat, a passenger in it.
  auto stand = [&] {
    // BoatSide changes only on landing, so this account fits a boat at rest; it is given for a new
    // game and on arrival.
    for (std::int16_t place : {kOnGoalBank, kOnStartBank}) {
      std::vector<std::string> here;
      const bool boat_here = BankAt(now.boat_side) == place;
      if (boat_here) here.push_back(Say(Text::Man));
      for (std::int16_t item = 0; item < 3; ++item) {
        if (now.item_place[static_cast<std::size_t>(item)] == place)
          here.push_back(std::string("the ").append(Figure(item)));
      }
      if (boat_here && HasPassenger(now.boat_passenger)) {
        here.push_back(Say(Text::InTheBoat, {Figure(ItemOf(now.boat_passenger))}));
      }
      says.push_back(Say(Text::OnBank, {BankOfPlace(place), List(here)}));
    }
  };
  // The result screens count as play because the last move or landing may be noticed in the same
  // call as the result.
  const bool playing =
      now.screen == Screen::PlayField || now.screen == Screen::Failed || now.screen == Screen::Succeeded;
  if (now.screen != was.screen && now.screen == Screen::Title) says.push_back(Say(Text::TitleShown));
  if (now.screen != was.screen && now.screen == Screen::Instructions) says.push_back(Say(Text::InstructionsShown));
  // Reaching the field from any other screen, a result included, is a fresh deal. The position is
  // told whole, and the comparison below is skipped so that figures put back by the deal are not
  // reported as unloaded.
  if (now.screen == Screen::PlayField && was.screen != Screen::PlayField) {
    says.push_back(Say(Text::NewGame));
    stand();
  } else if (playing) {
    for (std::int16_t item = 0; item < 3; ++item) {
      const std::int16_t from = was.item_place[static_cast<std::size_t>(item)];
      const std::int16_t to = now.item_place[static_cast<std::size_t>(item)];
      if (from == to) continue;
      says.push_back(to == kInBoat ? Say(Text::Loaded, {Figure(item)})
                                   : Say(Text::Unloaded, {Figure(item), BankOfPlace(to)}));
    }
    const bool set_off = now.crossing && !was.crossing;
    // A crossing can begin and end between two calls. Then neither snapshot shows it running, and
    // only the changed side gives it away.
    const bool arrived = !now.crossing && (was.crossing || now.boat_side != was.boat_side);
    if (set_off || (arrived && !was.crossing)) {
      // While crossing, BoatSide still holds the bank left behind, so the goal is the other one: 1
      // - 0 = 1. After an unseen crossing it already holds the destination.
      const std::int16_t towards = now.crossing ? static_cast<std::int16_t>(1 - now.boat_side) : now.boat_side;
      says.push_back(HasPassenger(now.boat_passenger)
                         ? Say(Text::SetsOffWith, {BankOfSide(towards), Figure(ItemOf(now.boat_passenger))})
                         : Say(Text::SetsOff, {BankOfSide(towards)}));
    }
    if (arrived) {
      says.push_back(Say(Text::Arrives, {BankOfSide(now.boat_side)}));
      stand();
    }
    if (now.game_result != was.game_result && now.game_result == kGameFailed) {
      // The state keeps only that the game failed, so the eater and prey are worked out again from
      // the snapshot. With no meal found, the sentence is left out.
      if (const std::optional<Meal> meal = WhoEats({now.item_place, now.boat_side, now.boat_passenger})) {
        says.push_back(Say(Text::Ate, {Figure(meal->eater), Figure(meal->prey), BankOfPlace(meal->bank)}));
      }
    }
    if (now.game_result != was.game_result && now.game_result == kGameSucceeded) says.push_back(Say(Text::Solved));
    // Tied to the screen and not to the result code, so the count is read out when the picture
    // offering another game appears.
    if (now.screen != was.screen && now.screen == Screen::Failed) {
      says.push_back(Say(Text::Failed, {form_.Label8.Caption()}));
    }
    if (now.screen != was.screen && now.screen == Screen::Succeeded) {
      says.push_back(Say(Text::Succeeded, {form_.Label8.Caption()}));
    }
  }
  std::string out;
  for (const std::string& s : says) out += (out.empty() ? "" : " ") + s;
  return out;
}
