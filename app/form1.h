// The game window: every control, the puzzle state and every handler of the game. The
// handlers are the wiring: an event comes in, a move of puzzle/ is applied to the state,
// and the places it changed are drawn with render/.
#pragma once

#include <array>
#include <cstdint>

#include "platform/controls.h"
#include "platform/form.h"
#include "puzzle/state.h"

struct EatingScene;
struct FieldSheets;

class Form1 : public platform::Form {
 public:
  Form1();

  // ---- Controls, in the order of the control tree (first in front) ----
  platform::PictureBox sprite1;   // hidden: the figures in highlight colours
  platform::PictureBox mask;      // hidden: the figures' silhouettes
  platform::PictureBox sprite;    // hidden: the figures in normal colours
  platform::PictureBox Picture3;  // the play field
  platform::PictureBox Picture5;  // "You Succeeded!"
  platform::Label Label6;
  platform::PictureBox Picture4;  // "You Failed!"
  platform::Label Label5;
  platform::Timer Timer4;                  // the clock
  platform::Timer Timer3;                  // the rule watch
  platform::Timer Timer2;                  // crossing back to the start bank
  platform::Timer Timer1;                  // crossing to the goal bank
  platform::Label Label2;                  // the red X
  platform::Label Label8;                  // the clock read-out
  std::array<platform::Label, 12> Label4;  // the play-field hotspots
  platform::PictureBox Picture2;           // instructions
  platform::Label Label3;
  platform::Shape Shape2;
  platform::PictureBox source;    // hidden: the clean play-field background
  platform::PictureBox Picture1;  // title
  platform::Label Label7;
  std::array<platform::Label, 3> Label1;
  std::array<platform::Shape, 3> Shape1;

  // ---- Puzzle state (its codes are named in puzzle/state.h, the hotspots' in app/hotspots.h) ----
  std::int16_t HighlightedHotspot = 0;      // a hotspot, or one of the two "nothing lit" codes
  std::int16_t BoatPassenger = 0;           // kNoPassenger, or the passenger's figure plus one
  std::int16_t LeftwardOffset = 0;          // pixels crossed towards the goal bank
  std::int16_t RightwardOffset = 0;         // pixels crossed back towards the start bank
  std::array<std::int16_t, 3> ItemPlace{};  // by figure: kOnStartBank, kInBoat or kOnGoalBank
  std::int16_t BoatSide = 0;                // kBoatAtStartBank or kBoatAtGoalBank
  std::int16_t GameResult = 0;              // kGameRunning, kGameFailed or kGameSucceeded
  std::int16_t HotspotLoopIndex = 0;

  // ---- Start-up and navigation (app/navigation.cpp) ----
  void Form_Load();
  void Label1_Click(std::int16_t index);
  void Label3_Click();
  void Label5_Click();
  void Label6_Click();
  void Label2_Click();

  // ---- Menu tint (app/menu_tint.cpp) ----
  void HideMenuHighlights();
  void Label1_MouseMove(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);
  void Picture1_MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void Label3_MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
  void Picture2_MouseMove(std::int16_t button, std::int16_t shift, float x, float y);

  // ---- The hotspot highlight (app/highlight.cpp) ----
  void MoveHighlight(std::int16_t hotspot);
  void RedrawBankItems();
  void Label4_MouseMove(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);
  void Picture3_MouseMove(std::int16_t button, std::int16_t shift, float x, float y);

  // ---- Play (app/new_game.cpp, moves.cpp, crossing.cpp, rule_watch.cpp) ----
  void StartNewGame();
  void Label4_Click(std::int16_t index);
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void Timer4_Timer();

 private:
  Position Here() const { return {ItemPlace, BoatSide, BoatPassenger}; }
  // The play field's canvas and the hidden pictures it is drawn from.
  platform::Bitmap& Canvas() { return Picture3.hDC(); }
  FieldSheets Sheets() const;
  void DrawHotspot(std::int16_t hotspot, bool highlighted);
  void CrossingTick(platform::Timer& timer, std::int16_t& offset, int boat_x, int passenger_x,
                    std::int16_t arrival_side);
  void OpenArrivalBank(std::int16_t side);
  void ShowMeal(const EatingScene& scene);
  void DisableAllHotspots();
  void PlayCue(const char* file_name);
};
