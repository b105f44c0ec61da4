// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the local advertising provider's card (engine/ads) over the game and
// lets the player end it: the skip button, Escape, or the pad's Back or B; a card that
// gives nothing for watching (an interstitial, as after a death) also any key, button or
// click once it has shown for a second.
//
// The card is drawn in the game's look: the game hands its panel and button
// pictures, colours and text sizes over once at start-up (setAdCardStyle); the
// plain defaults below stand in until then.
#include <memory>

#include "engine/ads/AdCard.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiRect.h"

namespace engine {
class SceneRenderer;
}

namespace engine::app {

/// How a card looks. Pictures are stretched over their rectangle; a missing one
/// leaves the flat colour.
struct AdCardStyle {
  Color dim{0.0f, 0.0f, 0.0f, 0.75f};
  /// The card's frame (drawn `edge` units wider on every side) and its face.
  Color edgeColour{0.9f, 0.9f, 0.9f, 1.0f};
  float edge = 0.0f;
  Color panelColour{0.16f, 0.2f, 0.32f, 1.0f};
  std::shared_ptr<const Sprite> panelPicture;
  Color titleColour = Color::white();
  Color textColour{0.85f, 0.9f, 1.0f, 1.0f};
  Color timeColour{1.0f, 0.85f, 0.4f, 1.0f};
  Color buttonColour{0.9f, 0.9f, 0.9f, 1.0f};
  std::shared_ptr<const Sprite> buttonPicture;
  Color buttonTextColour{0.1f, 0.1f, 0.15f, 1.0f};
  /// A frame round the skip button: it is the card's one button, and the keys
  /// that press it (Escape, pad B / Back) are named under it.
  Color buttonFrameColour{0.0f, 0.0f, 0.0f, 0.0f};
  /// Line heights, logical units.
  float titleSize = 44.0f;
  float textSize = 28.0f;
  float buttonTextSize = 28.0f;
};

/// Replaces the look of every card from now on.
void setAdCardStyle(AdCardStyle style);
const AdCardStyle& adCardStyle();

/// Where the card and its skip button sit, in logical screen units.
struct AdCardLayout {
  UiRect card;
  UiRect skipButton;
};
AdCardLayout adCardLayout();

/// How long an interstitial shows before any key, button or click closes it: a press meant
/// for the game just as the card came up does not close it unseen.
inline constexpr float kAnyPressAfterSeconds = 1.0f;
/// Whether any press closes `card` now.
bool anyPressClosesCard(const ads::AdCard& card);

/// While a card shows: takes this frame's pointer and key input for it (skipping when
/// asked) and returns true, so the game's UI gets no pointer events this frame.
bool adCardTakesInput();
/// Draws the card on screen, if one shows.
void drawAdCard(SceneRenderer& renderer);

}  // namespace engine::app
