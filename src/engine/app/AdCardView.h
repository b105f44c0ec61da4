#pragma once
// Shows the local advertising provider's card (engine/ads) over the game and
// lets the player end it: the skip button, Escape, or the pad's Back or B.
#include "engine/ui/UiRect.h"

namespace engine {
class SceneRenderer;
}

namespace engine::app {

/// Where the card and its skip button sit, in logical screen units.
struct AdCardLayout {
  UiRect card;
  UiRect skipButton;
};
AdCardLayout adCardLayout();

/// While a card shows: takes this frame's pointer and key input for it (skipping when
/// asked) and returns true, so the game's UI gets no pointer events this frame.
bool adCardTakesInput();
/// Draws the card on screen, if one shows.
void drawAdCard(SceneRenderer& renderer);

}  // namespace engine::app
