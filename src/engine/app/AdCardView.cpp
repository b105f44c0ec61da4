// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/AdCardView.h"

#include <cmath>
#include <string>

#include "engine/ads/Advertising.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace engine::app {

namespace {
// Draws the advertising card over the game and turns the player's presses into a skip. Input and
// drawing both ask Advertising for the card now showing and take their rectangles from
// adCardLayout, so the button that is hit is the button that is seen. The look lives in one style
// object shared by all cards.
AdCardStyle& style() {
  static AdCardStyle s;
  return s;
}
}  // namespace

void setAdCardStyle(AdCardStyle s) { style() = std::move(s); }
const AdCardStyle& adCardStyle() { return style(); }

AdCardLayout adCardLayout() {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  AdCardLayout l;
  l.card = {w * 0.15f, h * 0.15f, w * 0.7f, h * 0.7f};
  // The button keeps a fixed size while the card scales: on a 1920 x 1080 screen the card is 1344
  // x 756 at (288, 162) and the button starts at (820, 192). y grows upwards, so this is near the
  // card's lower edge.
  l.skipButton = {w * 0.5f - 140.0f, l.card.y + 30.0f, 280.0f, 64.0f};
  return l;
}

bool anyPressClosesCard(const ads::AdCard& card) {
  // Total minus left is the time shown: a 5 second interstitial starts to accept any press at 4
  // seconds left.
  return card.format == ads::AdFormat::Interstitial &&
         card.totalSeconds - card.secondsLeft >= kAnyPressAfterSeconds;
}

bool adCardTakesInput() {
  const auto card = ads::Advertising::showing();
  if (!card) return false;
  bool skip = Input::getKeyDown(Key::Escape) || Input::getButtonDown(PadButton::Back) ||
              Input::getButtonDown(PadButton::B);
  UiRect button = adCardLayout().skipButton;
  const bool anyPress = anyPressClosesCard(*card);
  for (const auto& e : Input::pointerEvents())
    if (e.action == PointerAction::Up && (anyPress || button.contains(e.position))) skip = true;
  if (anyPress) {
    skip = skip || Input::anyKeyDown();
    for (int b = 0; b < kPadButtonCount && !skip; ++b) skip = Input::getButtonDown(b);
  }
  if (skip) ads::Advertising::skipShowing();
  // True even when the card was just skipped, so the press that closed it does not also reach the
  // game's UI.
  return true;
}

void drawAdCard(SceneRenderer& renderer) {
  auto card = ads::Advertising::showing();
  if (!card) return;
  const AdCardStyle& st = adCardStyle();
  const Letterbox& box = renderer.letterbox();
  RenderBackend& b = renderer.backend();
  AdCardLayout l = adCardLayout();
  auto rect = [&](const UiRect& r) { return box.logicalRectToWindow(r.x, r.y, r.width, r.height); };
  auto picture = [&](const std::shared_ptr<const Sprite>& sprite, const UiRect& r, Color colour) {
    if (!sprite || !sprite->image) {
      b.fillRect(rect(r), colour);
      return;
    }
    SpriteDraw d;
    d.sprite = sprite.get();
    d.srcX = sprite->x;
    d.srcY = sprite->y;
    d.srcW = sprite->w;
    d.srcH = sprite->h;
    d.dest = rect(r);
    d.color = colour;
    b.drawSprite(d);
  };
  b.setClip(box.viewport);
  b.fillRect(box.viewport, st.dim);
  // Painted before the panel, which then covers all but a rim `edge` units wide.
  if (st.edge > 0.0f)
    b.fillRect(rect({l.card.x - st.edge, l.card.y - st.edge, l.card.width + 2 * st.edge,
                     l.card.height + 2 * st.edge}),
               st.edgeColour);
  picture(st.panelPicture, l.card, st.panelColour);

  auto text = [&](const std::string& s, float y, float size, bool bold, Color c) {
    TextDraw t;
    t.text = s;
    // Sizes are logical, so they need the letterbox scale just as rect() applies it to positions.
    t.pixelSize = size * box.scale;
    t.bold = bold;
    t.color = c;
    t.rect = rect({l.card.x + 40.0f, y, l.card.width - 80.0f, size * 3.0f});
    t.alignment = TextAlignment::MiddleCenter;
    t.wrap = true;
    b.drawText(t);
  };
  float top = l.card.y + l.card.height;
  text(card->title, top - 120.0f, st.titleSize, true, st.titleColour);
  text(card->text, top - 260.0f, st.textSize, false, st.textColour);
  // Rounds up, so 0.2 seconds left still reads 1 and 0 appears only when the time is up.
  int seconds = static_cast<int>(std::ceil(std::max(0.0f, card->secondsLeft)));
  bool rewarded = card->format == ads::AdFormat::Rewarded;
  text((rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s" +
           (anyPressClosesCard(*card) ? ", or press any key" : ""),
       top - 360.0f, 26.0f, false, st.timeColour);

  if (st.buttonFrameColour.a > 0.0f) {
    const float f = 6.0f;
    const UiRect& s = l.skipButton;
    b.fillRect(rect({s.x - f, s.y - f, s.width + 2 * f, s.height + 2 * f}), st.buttonFrameColour);
  }
  picture(st.buttonPicture, l.skipButton, st.buttonColour);
  TextDraw skip;
  skip.text = card->skipLabel.empty() ? "Skip" : card->skipLabel;
  skip.pixelSize = st.buttonTextSize * box.scale;
  skip.bold = true;
  skip.color = st.buttonTextColour;
  skip.rect = rect(l.skipButton);
  b.drawText(skip);
  // Lifts the clip so that it does not cut off what is drawn after the card.
  b.setClip(std::nullopt);
}

}  // namespace engine::app
