// The window and every control, created in the stacking order of the control tree with
// their stored properties, and the way its handlers ask for a sound cue. Places and sizes
// are in twips, 15 to the pixel.
#include "app/form1.h"

#include <utility>

#include "platform/system.h"
#include "render/field.h"
#include "render/pictures.h"
#include "sound/module1.h"

using platform::Font;
using platform::Label;
using platform::MousePointer;
using platform::PictureBox;
using platform::Shape;

namespace {

// The controls' stored rectangles are in twips, 15 to the pixel.
using TwipsRect = platform::Rect;

// The twelve play-field hotspots, by index: the three bank figures, the man, the hull
// and the seat at the start bank, then the goal bank's figures, seat, hull and man.
constexpr std::array<TwipsRect, 12> kHotspotRects{{
    {7920, 2880, 1215, 1335},  // 0 wolf, start bank
    {7920, 4320, 1215, 975},   // 1 sheep, start bank
    {8160, 5400, 855, 615},    // 2 cabbage, start bank
    {6840, 3600, 735, 1335},   // 3 the man, boat at the start bank
    {4560, 4560, 2295, 375},   // 4 the hull, boat at the start bank
    {4920, 3480, 1215, 1095},  // 5 the seat, boat at the start bank
    {720, 2880, 1215, 1335},   // 6 wolf, goal bank
    {720, 4320, 1215, 975},    // 7 sheep, goal bank
    {960, 5400, 855, 615},     // 8 cabbage, goal bank
    {2640, 3480, 1215, 1095},  // 9 the seat, boat at the goal bank
    {2280, 4560, 2295, 375},   // 10 the hull, boat at the goal bank
    {4560, 3600, 735, 1335},   // 11 the man, boat at the goal bank
}};

// The boat's man and hull at the start bank, each with its like at the goal bank: to the
// keyboard the boat is one control, so a focus that set it off has it again when it lands.
constexpr std::array<std::pair<std::size_t, std::size_t>, 2> kBoatAtBothBanks{{{3, 11}, {4, 10}}};

// The title's menu hotspots ("START", "High Scores", "more games") and their tints.
constexpr std::array<TwipsRect, 3> kMenuRects{{
    {2040, 3120, 1095, 495},
    {1560, 3720, 2055, 495},
    {1440, 4320, 2295, 495},
}};
constexpr std::array<TwipsRect, 3> kMenuTintRects{{
    {1920, 3120, 1335, 495},
    {1560, 3720, 2055, 495},
    {1440, 4200, 2295, 615},
}};

constexpr platform::Colour kTintFill = 0x00000040;

void Hotspot(Label& label, const TwipsRect& r) {
  label.Place(r.x, r.y, r.width, r.height);
  label.SetMousePointer(MousePointer::Custom);
  label.SetForeColor(platform::kSysWindowText);
}

void Tint(Shape& shape, const TwipsRect& r, bool opaque_back) {
  shape.Place(r.x, r.y, r.width, r.height);
  shape.SetVisible(false);
  shape.Outline = false;
  shape.SolidFill = true;
  shape.FillColor = kTintFill;
  shape.Mode = Shape::DrawMode::MaskNotPen;
  shape.OpaqueBack = opaque_back;
  shape.BackColor = platform::kSysWindowBackground;
}

void Layer(PictureBox& layer, const PendingBitmap& picture, double left, double top, bool visible,
           bool border = false) {
  layer.SetBorder(border);
  layer.SetPicture(picture);
  layer.SetLeft(left);
  layer.SetTop(top);
  layer.SetVisible(visible);
}

}  // namespace

Form1::Form1() : platform::Form(632, 434, 0x00FF0000) {
  const PendingGamePictures& pic = PendingPictures();
  SetCustomCursor(HandCursorFile(), 12, 1);
  SetIcon(IconFiles());

  Layer(sprite1, pic.sprite1, 480, 8520, false);
  Layer(mask, pic.mask, 120, 9000, false);
  Layer(sprite, pic.sprite, 120, 8640, false);

  Layer(Picture3, pic.background, 0, 0, true);
  Layer(Picture5, pic.succeeded, 2640, 840, true, true);
  Label6.Place(1080, 1800, 2295, 735);
  Label6.SetMousePointer(MousePointer::Custom);
  Picture5.Add(Label6);
  Layer(Picture4, pic.failed, 2640, 840, true, true);
  Label5.Place(1080, 1800, 2415, 735);
  Label5.SetMousePointer(MousePointer::Custom);
  Picture4.Add(Label5);
  Picture3.Add(Picture5);
  Picture3.Add(Picture4);

  Label2.Place(9240, 0, 255, 375);
  Label2.SetCaption("X");
  Label2.SetForeColor(0x000000FF);
  Label2.SetFont(Font{"MS Sans Serif", 13.5, 700, 178});
  Label2.SetMousePointer(MousePointer::Custom);
  Picture3.Add(Label2);
  Label8.Place(4440, 360, 3855, 495);
  Label8.SetCaption("0");
  Label8.SetForeColor(0x00FF0000);
  Label8.SetFont(Font{"MS Sans Serif", 18, 700, 178});
  Picture3.Add(Label8);
  // Stacking order of the hotspots, front to back.
  for (int i : {11, 10, 9, 8, 7, 6, 5, 4, 3, 0, 1, 2}) {
    Label4[i].SetIndex(static_cast<std::int16_t>(i));
    Hotspot(Label4[i], kHotspotRects[i]);
    Picture3.Add(Label4[i]);
  }

  Layer(Picture2, pic.instructions, 240, 0, false);
  Hotspot(Label3, {4200, 4680, 1095, 375});
  Picture2.Add(Label3);
  Tint(Shape2, {4200, 4560, 1215, 495}, true);
  Picture2.Add(Shape2);

  Layer(source, pic.background, 360, 4200, false);

  Layer(Picture1, pic.title, 0, 0, false);
  Picture1.BackColor = 0x000000FF;
  Label7.Place(4920, 1200, 4815, 1695);
  Label7.SetCaption("Zuzaz");
  Label7.SetForeColor(0x00800000);
  Label7.SetFont(Font{"Traditional Arabic", 72, 700, 178});
  Picture1.Add(Label7);
  for (int i : {2, 1, 0}) {
    Label1[i].SetIndex(static_cast<std::int16_t>(i));
    Hotspot(Label1[i], kMenuRects[i]);
    Picture1.Add(Label1[i]);
  }
  for (int i : {2, 1, 0}) {
    Tint(Shape1[i], kMenuTintRects[i], false);
    Picture1.Add(Shape1[i]);
  }

  for (PictureBox* layer : {&sprite1, &mask, &sprite, &Picture3, &Picture2, &source, &Picture1}) AddLayer(*layer);

  Timer4.Interval = 50;
  Timer4.SetEnabled(true);
  Timer3.Interval = 50;
  Timer3.SetEnabled(true);
  Timer2.Interval = 20;
  Timer1.Interval = 20;
  for (platform::Timer* t : {&Timer4, &Timer3, &Timer2, &Timer1}) AddTimer(*t);

  // Events, wired to their handlers.
  Load = [this] { Form_Load(); };
  for (Label& l : Label1) {
    l.Click = [this](std::int16_t i) { Label1_Click(i); };
    l.MouseMove = [this](std::int16_t i, std::int16_t b, std::int16_t s, float x, float y) {
      Label1_MouseMove(i, b, s, x, y);
    };
  }
  Picture1.MouseMove = [this](std::int16_t b, std::int16_t s, float x, float y) { Picture1_MouseMove(b, s, x, y); };
  Label3.Click = [this](std::int16_t) { Label3_Click(); };
  Label3.MouseMove = [this](std::int16_t, std::int16_t b, std::int16_t s, float x, float y) {
    Label3_MouseMove(b, s, x, y);
  };
  Picture2.MouseMove = [this](std::int16_t b, std::int16_t s, float x, float y) { Picture2_MouseMove(b, s, x, y); };
  Label2.Click = [this](std::int16_t) { Label2_Click(); };
  Label5.Click = [this](std::int16_t) { Label5_Click(); };
  Label6.Click = [this](std::int16_t) { Label6_Click(); };
  for (Label& l : Label4) {
    l.Click = [this](std::int16_t i) { Label4_Click(i); };
    l.MouseMove = [this](std::int16_t i, std::int16_t b, std::int16_t s, float x, float y) {
      Label4_MouseMove(i, b, s, x, y);
    };
  }
  Picture3.MouseMove = [this](std::int16_t b, std::int16_t s, float x, float y) { Picture3_MouseMove(b, s, x, y); };
  Timer1.OnTimer = [this] { Timer1_Timer(); };
  Timer2.OnTimer = [this] { Timer2_Timer(); };
  Timer3.OnTimer = [this] { Timer3_Timer(); };
  Timer4.OnTimer = [this] { Timer4_Timer(); };
  for (const auto& [start, goal] : kBoatAtBothBanks) Keyboard().SameControl(Label4[start], Label4[goal]);
}

FieldSheets Form1::Sheets() const { return {sprite.Image(), sprite1.Image(), mask.Image(), source.Image()}; }

// The cues lie beside the executable; the working directory plays no part.
void Form1::PlayCue(const char* file_name) {
  Module1::SoundPath = platform::ExecutableFolder() + platform::kPathSeparator + file_name;
  Module1::PlaySoundCue();
}
