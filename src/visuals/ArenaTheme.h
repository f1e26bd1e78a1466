#pragma once
// The colours of one arena. Every arena has its own, so the seven read as
// seven places rather than one floor in different shapes.
#include "platform/Engine.h"

struct ArenaTheme {
    Color sky;       // camera background: what lies beyond the edges
    Color floor;     // playing surface
    Color tile;      // alternate tiles of the surface
    Color edge;      // slab sides and the border around the surface
    Color obstacle;  // moving and spinning blocks
    Color cap;       // tops of blocks
    Color hand;      // clock hands
    Color field;     // force field pads and arrows
    Color mark;      // weapon region rings on the floor

    // How far apart in lightness the floor and what lies beyond it must be, so an edge is seen
    // before a top drives over it.
    static constexpr float EDGE_CONTRAST = 0.3f;

    // The sky as painted: darkened when it is about as light as the floor.
    Color Void() const;
    // The band around the surface: darkened when it is about as light as the floor.
    Color Rim() const;

    // Arena ids run from 1; unknown ids wrap onto the known themes.
    static const ArenaTheme& ForArena(int mapId);
    static int Count();
};
