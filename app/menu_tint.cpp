// The tint under the pointer on the title and instructions menus: a shape shown over the
// entry, which clears one bit of red in the pixels beneath.
#include "app/form1.h"

void Form1::HideMenuHighlights() {
  Shape1[0].SetVisible(false);
  Shape1[1].SetVisible(false);
  Shape1[2].SetVisible(false);
}

void Form1::Label1_MouseMove(std::int16_t index, std::int16_t, std::int16_t, float, float) {
  HideMenuHighlights();
  Shape1[index].SetVisible(true);
}

void Form1::Picture1_MouseMove(std::int16_t, std::int16_t, float, float) { HideMenuHighlights(); }

void Form1::Label3_MouseMove(std::int16_t, std::int16_t, float, float) { Shape2.SetVisible(true); }

void Form1::Picture2_MouseMove(std::int16_t, std::int16_t, float, float) { Shape2.SetVisible(false); }
