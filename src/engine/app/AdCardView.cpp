#include "engine/app/AdCardView.h"

#include <cmath>
#include <string>

#include "engine/ads/Advertising.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace engine::app {

AdCardLayout adCardLayout() {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  AdCardLayout l;
  l.card = {w * 0.15f, h * 0.15f, w * 0.7f, h * 0.7f};
  l.skipButton = {w * 0.5f - 140.0f, l.card.y + 30.0f, 280.0f, 64.0f};
  return l;
}

bool adCardTakesInput() {
  if (!ads::Advertising::isShowing()) return false;
  bool skip = Input::getKeyDown(Key::Escape) || Input::getButtonDown(PadButton::Back) ||
              Input::getButtonDown(PadButton::B);
  UiRect button = adCardLayout().skipButton;
  for (const auto& e : Input::pointerEvents())
    if (e.action == PointerAction::Up && button.contains(e.position)) skip = true;
  if (skip) ads::Advertising::skipShowing();
  return true;
}

void drawAdCard(SceneRenderer& renderer) {
  auto card = ads::Advertising::showing();
  if (!card) return;
  const Letterbox& box = renderer.letterbox();
  RenderBackend& b = renderer.backend();
  AdCardLayout l = adCardLayout();
  auto rect = [&](const UiRect& r) { return box.logicalRectToWindow(r.x, r.y, r.width, r.height); };
  b.setClip(box.viewport);
  b.fillRect(box.viewport, {0.0f, 0.0f, 0.0f, 0.75f});
  b.fillRect(rect(l.card), {0.16f, 0.2f, 0.32f, 1.0f});

  auto text = [&](const std::string& s, float y, float size, bool bold, Color c) {
    TextDraw t;
    t.text = s;
    t.pixelSize = size * box.scale;
    t.bold = bold;
    t.color = c;
    t.rect = rect({l.card.x + 40.0f, y, l.card.width - 80.0f, size * 3.0f});
    t.alignment = TextAlignment::MiddleCenter;
    t.wrap = true;
    b.drawText(t);
  };
  float top = l.card.y + l.card.height;
  text(card->title, top - 120.0f, 44.0f, true, Color::white());
  text(card->text, top - 260.0f, 28.0f, false, {0.85f, 0.9f, 1.0f, 1.0f});
  int seconds = static_cast<int>(std::ceil(std::max(0.0f, card->secondsLeft)));
  bool rewarded = card->format == ads::AdFormat::Rewarded;
  text((rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s", top - 360.0f, 26.0f, false,
       {1.0f, 0.85f, 0.4f, 1.0f});

  b.fillRect(rect(l.skipButton), {0.9f, 0.9f, 0.9f, 1.0f});
  TextDraw skip;
  skip.text = card->skipLabel.empty() ? "Skip" : card->skipLabel;
  skip.pixelSize = 28.0f * box.scale;
  skip.bold = true;
  skip.color = {0.1f, 0.1f, 0.15f, 1.0f};
  skip.rect = rect(l.skipButton);
  b.drawText(skip);
  b.setClip(std::nullopt);
}

}  // namespace engine::app
