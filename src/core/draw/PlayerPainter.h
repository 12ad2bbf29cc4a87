#pragma once

namespace kv {

class Player;
struct FrameContext;

// Draws one player: its tail, radar blip, laser, ball (or the edge arrow of an opponent off
// the canvas) and, for the local player, the powerup counts. Painting changes nothing of the
// player: the frame painter calls the player's own steps (tail ageing, due captures, the
// animation step) around these in the frame's order.
namespace PlayerPainter {

void paintTail(FrameContext& frame, const Player& player);
void paintRadarBlip(FrameContext& frame, const Player& player);
// The laser beam along the heading, drawn while the laser powerup runs.
void paintLaser(FrameContext& frame, const Player& player);
// The ball sprite in its animation frame; an opponent off the canvas gets an edge arrow
// instead, and then the result is false.
bool paintBall(FrameContext& frame, const Player& player);
// The counts of the local player's powerups below the action bar icons.
void paintPowerupCounts(FrameContext& frame, const Player& player);

} // namespace PlayerPainter

} // namespace kv
