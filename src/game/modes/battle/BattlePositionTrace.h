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

/// Writes "battle_drawn" {player, x, y, local, bot, mono_ms} for each hero and bot of
/// `scene`, every kEveryFrames calls in that scene. Nothing outside a networked battle or without a trace.
void traceDrawnPositions(engine::Scene& scene);

}  // namespace game
