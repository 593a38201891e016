/*
 * Places labels greedily: each one takes the first nudged position that is free, and a placed
 * label is never moved again for a later one. LayoutNameLabels orders the labels, shifts each
 * candidate inside the screen with KeepInside, then tests it against the avoided area and the
 * labels already placed. Both tests end in NameBoxesOverlap.
 */
#include "bots/name_label_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Nudges tried in turn, in label heights: stay, above, below, further above, further below.
constexpr float kNudges[] = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 3.0f};

engine::Vector2 KeepInside(engine::Vector2 centre, engine::Vector2 size, const engine::Rect& screen) {
    const engine::Vector2 half = size * 0.5f;
    // A name wider than the screen is centred on it rather than pushed off one side.
    const auto clamp = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi); };
    // On a screen 1000 wide, a label 200 wide keeps its centre between 100 and 900.
    return {clamp(centre.x, screen.x + half.x, screen.x + screen.width - half.x),
            clamp(centre.y, screen.y + half.y, screen.y + screen.height - half.y)};
}

bool OverlapsRect(engine::Vector2 centre, engine::Vector2 size, const engine::Rect& r) {
    // Without this, an empty rectangle would still act as a point and push away a label lying over
    // it.
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    return NameBoxesOverlap(centre, size, r.center(), {r.width, r.height});
}

}  // namespace

bool NameBoxesOverlap(engine::Vector2 a, engine::Vector2 sa, engine::Vector2 b, engine::Vector2 sb) {
    // Doubling the distance saves halving the sizes. Two boxes 100 wide with centres 100 apart
    // give 200 < 200, which is false: they only touch.
    return std::abs(a.x - b.x) * 2.0f < sa.x + sb.x && std::abs(a.y - b.y) * 2.0f < sa.y + sb.y;
}

void LayoutNameLabels(std::vector<NameLabelBox>& labels, const engine::Rect& screen, const engine::Rect& avoid) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, not labels, because the caller pairs its own list with this one by position.
    // Ties keep their input order, which stops equal names from swapping places.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].importance < labels[b].importance; });
    std::vector<std::size_t> placed;
    for (std::size_t index : order) {
        NameLabelBox& label = labels[index];
        label.shown = false;
        for (float nudge : kNudges) {
            // The shift comes before the overlap tests, since it can push a nudged label back onto
            // something.
            const engine::Vector2 centre =
                KeepInside(label.anchor + engine::Vector2(0.0f, nudge * label.size.y), label.size, screen);
            if (OverlapsRect(centre, label.size, avoid)) continue;
            const bool crowded = std::any_of(placed.begin(), placed.end(), [&](std::size_t other) {
                return NameBoxesOverlap(centre, label.size, labels[other].placed, labels[other].size);
            });
            if (crowded) continue;
            label.placed = centre;
            label.shown = true;
            placed.push_back(index);
            break;
        }
    }
}
