// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where every hero and bot of a networked battle is drawn, written to the trace a few
// times a second with the machine's steady clock, so that the traces of several devices
// can be laid side by side: how far each device shows a hero from where its own device
// has it at the same moment.
namespace engine {
class Scene;
}

namespace game {

/// Writes one "battle_drawn" line {mono_ms, and for each hero N: hNx, hNy, hNdir, hNlocal;
/// for each bot N: bNx, bNy, bNdir, bNlocal} for the heroes and bots of `scene`, every
/// kEveryFrames calls (N is the player's number; local: its own copy has it). Nothing
/// outside a networked battle or without a trace.
void traceDrawnPositions(engine::Scene& scene);

}  // namespace game
