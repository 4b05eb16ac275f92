#pragma once
// Puts the weapon feel on a built player: the camera kick (effects controller and its trigger) on
// the root, the view recoil and the camera shaker on the player camera, the hand shake on the
// weapon holder.
struct PlayerRig;

namespace WeaponFeel {
void Attach(const PlayerRig& rig);
}
