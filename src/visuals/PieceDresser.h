#pragma once
// Weapon pieces get their meshes here. A piece swaps its model whenever it
// changes hands (loose, in a ring, flying off), so the check is repeated every
// frame; it costs a glance at one node for a piece that is already dressed.
class WeaponUnit;

class PieceDresser {
  public:
    // True when the piece's current model got its meshes just now.
    static bool Dress(WeaponUnit& unit);
};
