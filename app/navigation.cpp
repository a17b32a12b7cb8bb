// Start-up and the way from screen to screen. A screen is never hidden: the next one is
// shown in front of it.
#include "app/form1.h"

void Form1::Form_Load() {
  Timer3.SetEnabled(false);
  Timer4.SetEnabled(false);
  Picture1.SetVisible(true);
  Picture1.SetTop(0);
  Picture1.SetLeft(0);
  Picture2.SetVisible(false);
  Picture2.SetTop(0);
  Picture2.SetLeft(0);
  Picture3.SetVisible(false);
  Picture3.SetTop(20);  // twips: the play field lands at window pixel 1, 1
  Picture3.SetLeft(20);
  Timer4.SetEnabled(true);
}

void Form1::Label1_Click(std::int16_t index) {
  // Only "START" leads anywhere; "High Scores" and "more games" do nothing.
  if (index == 0) Picture2.SetVisible(true);
}

void Form1::Label3_Click() {
  Picture3.SetVisible(true);
  StartNewGame();
}

void Form1::Label5_Click() { StartNewGame(); }

void Form1::Label6_Click() { StartNewGame(); }

void Form1::Label2_Click() { End(); }
