#pragma once
// Where every part of the game finds the player's components. Each is looked up among the live
// objects of the active scene on first use and again once the cached one is gone; nullptr when
// there is none (menus).
class PlayerFood;
class PlayerCloner;

class PlayerSystems {
public:
    /// The pig's eater (not the clone's).
    static PlayerFood* Food();
    static PlayerFood* CloneFood();
    static PlayerCloner* Cloner();
};
