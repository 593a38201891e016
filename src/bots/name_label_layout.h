#pragma once
// Where the rivals' floating names go on the screen. Each name wants to sit at its pig's label
// point; the layout keeps every name wholly inside the screen, never over the player's pig and
// never over another name. Names are placed in order of importance (the nearest to the player
// first): a name that cannot be placed at its point is nudged up or down by whole label heights,
// and one that finds no free place is hidden rather than drawn over another.
#include "engine/core/math.h"

#include <vector>

struct NameLabelBox {
    engine::Vector2 anchor{0.0f};  // where the name wants its centre (canvas units, origin bottom-left)
    engine::Vector2 size{0.0f};    // the name's box
    float importance = 0.0f;       // lower is placed first
    // Results.
    engine::Vector2 placed{0.0f};  // its centre
    bool shown = false;
};

/// Places the boxes inside `screen` (x, y, width, height), keeping clear of `avoid` when it has
/// an area and of each other.
void LayoutNameLabels(std::vector<NameLabelBox>& labels, const engine::Rect& screen, const engine::Rect& avoid);

/// Whether two boxes given by centre and size overlap (touching edges do not).
bool NameBoxesOverlap(engine::Vector2 centreA, engine::Vector2 sizeA, engine::Vector2 centreB, engine::Vector2 sizeB);
