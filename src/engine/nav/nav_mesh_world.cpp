/*
 * Turns the scene's surface tiles into a Detour mesh with at most one quad polygon per grid cell,
 * and steers agents over it with a Detour crowd. Tiles and agents register themselves; tile
 * changes only mark entries, and Sync brings the mesh up to date before warps, path requests,
 * sampling and crowd updates use it. Mesh, query and crowd are created during a Sync, not at
 * construction. UpdateCrowd runs a frame in a fixed order: sync tiles, adopt transforms moved from
 * outside, step the crowd, write transforms, choose step rates. An agent's m_index is its slot
 * both here and in the crowd.
 */
#include "engine/nav/nav_mesh_world.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/scene/game_object.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// How far around an off-mesh destination the nearest walkable point is looked for.
constexpr float kDestinationSearch = 24.0f;

// Polygon flag given to each quad. It must stay nonzero: Detour's filter lets a polygon through
// only if its flags share a bit with the include flags.
constexpr unsigned short kWalkable = 1;
// Longest step for agents at the full rate: a frame of 0.1 s is run as two steps of 0.05 s.
constexpr float kMaxCrowdStep = 1.0f / 20.0f;
// Far walkers take longer steps: a few frames' time in one step, as their moves go unseen.
constexpr float kMaxFarCrowdStep = 1.0f / 6.0f;
// A transform this close to the last written position counts as unmoved, so small float
// differences do not warp the agent and wipe its velocity.
constexpr float kTakeOverDistance = 1e-3f;
// Size of the node pool of `query`, which serves the lookups and moves made here. The crowd
// creates its own queries for finding paths.
constexpr int kMaxQueryNodes = 4096;

struct CellKey {
    int x = 0, z = 0;
    bool operator==(const CellKey&) const = default;
};

// Where a tile's quad stands in the world now.
struct Placement {
    bool valid = false;
    CellKey cell;
    Vector3 min{0.0f}, max{0.0f};  // quad, clamped to its cell (y = walking height)
};

// What the world knows of one registered tile. `placed` and `ref` describe the mesh as it was last
// built, so Sync can compare them with a fresh measurement. `ref` is 0 while the tile has no
// polygon in the mesh, either because it has no valid quad or because adding it failed.
struct TileEntry {
    NavMeshSurfaceTile* tile = nullptr;
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    bool dirty = true;
    Placement placed;  // what is in the mesh
    dtTileRef ref = 0;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Center(const Placement& p) { return (p.min + p.max) * 0.5f; }

}  // namespace

struct NavMeshWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {}
    ~Impl() {
        // Crowd and query both point at the mesh, so the mesh is freed last.
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
    }

    Scene& scene;
    NavMeshSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    // The tiles themselves are not owned. Sync reads the transform behind each entry, so a tile
    // has to unregister before it is destroyed.
    std::vector<std::unique_ptr<TileEntry>> tiles;
    // A free slot holds nullptr, so loops over this list have to skip nulls.
    std::vector<NavMeshAgent*> agents;  // by crowd slot
    // Set when a tile is registered or marked dirty. Unregister needs no flag, as it takes its
    // tile out of the mesh at once.
    bool anyDirty = false;

    // Stepping far walkers less often. A walker that is stepped at a low rate is stepped on the
    // frames of its phase (its slot modulo kFarStepFrames) with the time of the last
    // kFarStepFrames frames; it changes rate only on its phase frames, right after a step, so
    // every low-rate walker due on a frame has that same time to catch up.
    static constexpr int kFar = NavMeshWorld::kFarStepFrames;
    bool hasFocus = false;
    Vector3 focus{0.0f};
    Vector2 focusHalfSize{0.0f};
    std::uint64_t steppedFrames = 0;
    // Ring of the latest frame times, written at steppedFrames % kFar. It starts at zero, so early
    // sums count only the frames that have really run.
    float recentSteps[kFar] = {};
    std::vector<std::uint8_t> lowRate;  // by crowd slot
    std::vector<std::uint8_t> stepped;  // by crowd slot, this frame
    std::vector<dtCrowdAgent*> parked;

    bool Ready() const { return mesh != nullptr; }

    // Creates the empty grid, the query and the crowd. Without a configured tile size the first
    // tile defines the grid: a quad measuring 10 x 10 with its low corner at (20, 3, 40) gives a
    // tileSize of (10, 10) and an origin of (20, 0, 40). If that tile has no valid quad nothing is
    // created, and the next Sync tries again because the entries still count as unsynced.
    bool Init(const NavMeshSurfaceTile& first) {
        if (settings.tileSize.x <= 0.0f || settings.tileSize.y <= 0.0f) {
            // The grid is ignored here because it does not exist yet; Measure would divide by the
            // unset tile size.
            const Placement p = Measure(first, true);
            if (!p.valid) return false;
            settings.tileSize = {p.max.x - p.min.x, p.max.z - p.min.z};
            settings.origin = {p.min.x, 0.0f, p.min.z};
        }
        dtNavMeshParams params{};
        params.orig[0] = settings.origin.x;
        params.orig[1] = settings.origin.y;
        params.orig[2] = settings.origin.z;
        params.tileWidth = settings.tileSize.x;
        params.tileHeight = settings.tileSize.y;
        params.maxTiles = std::max(1, settings.maxTiles);
        // Detour packs tile index, polygon index and a salt into one reference. With a single
        // polygon per tile, more bits are left for the other two.
        params.maxPolys = 1;
        mesh = dtAllocNavMesh();
        query = dtAllocNavMeshQuery();
        crowd = dtAllocCrowd();
        if (dtStatusFailed(mesh->init(&params)) || dtStatusFailed(query->init(mesh, kMaxQueryNodes)) ||
            !crowd->init(std::max(1, settings.maxAgents), settings.maxAgentRadius, mesh)) {
            Log::Error("Navigation mesh: could not set up a grid of {} tiles of {} x {}", params.maxTiles,
                       params.tileWidth, params.tileHeight);
            return false;
        }
        // Used for the world's own queries. The crowd filters with its own filter 0, which also
        // includes all flags by default; narrowing one without the other would make lookups and
        // steering disagree about what is walkable.
        filter.setIncludeFlags(0xffff);
        // Slot 0 keeps the crowd's own sampling (High, what every agent used before); slots 1-3
        // sample fewer velocities (Detour's low, medium and good settings).
        const dtObstacleAvoidanceParams* high = crowd->getObstacleAvoidanceParams(0);
        // Only the sampling pattern differs; the weights are copied from slot 0. A pass tries up
        // to 1 + divisions * rings velocities, so slot 1 weighs at most 11 in its single pass and
        // slot 3 at most 15 in each of three passes.
        const unsigned char samples[3][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};  // divisions, rings, depth
        for (int slot = 1; slot <= 3; ++slot) {
            dtObstacleAvoidanceParams p = *high;
            p.adaptiveDivs = samples[slot - 1][0];
            p.adaptiveRings = samples[slot - 1][1];
            p.adaptiveDepth = samples[slot - 1][2];
            crowd->setObstacleAvoidanceParams(slot, &p);
        }
        return true;
    }

    // The quad of a tile in world space. Its cell is the grid cell holding its center.
    Placement Measure(const NavMeshSurfaceTile& tile, bool ignoreGrid = false) const {
        Placement p;
        // Returning the default placement, which is invalid, is how water and tiles without area
        // are reported. The negated comparisons send NaN sizes the same way.
        if (!tile.walkable() || !(tile.size().x > 0.0f) || !(tile.size().y > 0.0f)) return p;
        const Transform& t = tile.transform();
        const Vector3 c = tile.center();
        const Vector2 h = tile.size() * 0.5f;
        Vector3 lo(1e30f), hi(-1e30f);
        float height = 0.0f;
        // Bit 0 of i picks the x side and bit 1 the z side, so 0 to 3 visit the four corners. The
        // result is an upright box around the transformed quad: a 10 x 10 tile turned by 45
        // degrees measures about 14.14 across before it is clamped to its cell. The height is the
        // mean of the corners, so a tilted tile becomes flat.
        for (int i = 0; i < 4; ++i) {
            const Vector3 local(c.x + ((i & 1) ? h.x : -h.x), c.y, c.z + ((i & 2) ? h.y : -h.y));
            const Vector3 w = t.TransformPoint(local);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
            height += w.y * 0.25f;
        }
        if (!Finite(lo) || !Finite(hi)) return p;
        p.min = {lo.x, height, lo.z};
        p.max = {hi.x, height, hi.z};
        p.valid = true;
        if (ignoreGrid) return p;
        // The center picks the cell, so a tile that overhangs a border a little still lands in the
        // cell it mostly covers. With origin 0 and cells of 10, a center at x = -5 gives
        // floor(-0.5) = -1, where a plain cast would give 0.
        const Vector3 mid = Center(p);
        // Measured in double and checked before it becomes an int: a tile moved absurdly far
        // (by data or by a runaway transform) is left out instead of overflowing.
        const double cellX = std::floor((double(mid.x) - settings.origin.x) / settings.tileSize.x);
        const double cellZ = std::floor((double(mid.z) - settings.origin.z) / settings.tileSize.y);
        constexpr double kMaxCell = 1 << 20;
        // Written so that NaN and infinity fail too; converting those to int would be undefined.
        if (!(std::fabs(cellX) < kMaxCell) || !(std::fabs(cellZ) < kMaxCell)) {
            p.valid = false;
            return p;
        }
        p.cell.x = static_cast<int>(cellX);
        p.cell.z = static_cast<int>(cellZ);
        // The quad is cut to its cell, because AddTile stores corners as unsigned offsets from the
        // cell's low corner and an overhang on that side would wrap around. With cells of 10, a
        // quad from 9.8 to 20.1 becomes 10 to 20. Nothing is left when the cut empties the box,
        // and the placement is then invalid.
        const float cx0 = settings.origin.x + settings.tileSize.x * p.cell.x;
        const float cz0 = settings.origin.z + settings.tileSize.y * p.cell.z;
        p.min.x = std::max(p.min.x, cx0);
        p.min.z = std::max(p.min.z, cz0);
        p.max.x = std::min(p.max.x, cx0 + settings.tileSize.x);
        p.max.z = std::min(p.max.z, cz0 + settings.tileSize.y);
        p.valid = p.max.x > p.min.x && p.max.z > p.min.z;
        return p;
    }

    // One quad polygon; edges on the cell's border are portals to the neighbouring cells.
    dtTileRef AddTile(const Placement& p) {
        const float cs = settings.cellSize;
        const float x0 = settings.origin.x + settings.tileSize.x * p.cell.x;
        const float z0 = settings.origin.z + settings.tileSize.y * p.cell.z;
        const float x1 = x0 + settings.tileSize.x, z1 = z0 + settings.tileSize.y;
        // Detour wants vertices as whole steps of cellSize from the tile's low corner: with a
        // cellSize of 0.1, a corner 2.5 past x0 becomes 25. A cell may span at most 65535 steps,
        // or the unsigned short would overflow.
        auto q = [&](float v, float base) { return static_cast<unsigned short>(std::lround((v - base) / cs)); };
        const unsigned short ax = q(p.min.x, x0), bx = q(p.max.x, x0), az = q(p.min.z, z0), bz = q(p.max.z, z0);
        // The corners run (min, min), (min, max), (max, max), (max, min) in x and z, and the edge
        // list below depends on that order. Their y is 0 because bmin[1] already carries the
        // walking height.
        const unsigned short verts[12] = {ax, 0, az, ax, 0, bz, bx, 0, bz, bx, 0, az};
        // An edge within half a step of the border rounds onto it and becomes a portal; any other
        // edge is solid. With a cellSize of 0.1, a quad starting 0.04 inside its cell joins its
        // neighbour and one starting 0.06 inside does not. The high bit marks a portal and the low
        // bits its direction.
        const float edge = cs * 0.5f;
        auto side = [](bool portal, unsigned short dir) -> unsigned short {
            return portal ? static_cast<unsigned short>(0x8000 | dir) : 0xffff;
        };
        // Edge order: x- (v0-v1), z+ (v1-v2), x+ (v2-v3), z- (v3-v0).
        const unsigned short polys[8] = {0,
                                         1,
                                         2,
                                         3,
                                         side(p.min.x - x0 < edge, 0),
                                         side(z1 - p.max.z < edge, 1),
                                         side(x1 - p.max.x < edge, 2),
                                         side(p.min.z - z0 < edge, 3)};
        const unsigned short flags[1] = {kWalkable};
        const unsigned char areas[1] = {0};
        dtNavMeshCreateParams params{};
        params.verts = verts;
        params.vertCount = 4;
        params.polys = polys;
        params.polyFlags = flags;
        params.polyAreas = areas;
        params.polyCount = 1;
        params.nvp = 4;
        params.tileX = p.cell.x;
        params.tileY = p.cell.z;
        params.bmin[0] = x0;
        params.bmin[1] = p.min.y;
        params.bmin[2] = z0;
        params.bmax[0] = x1;
        params.bmax[1] = p.min.y + 1.0f;
        params.bmax[2] = z1;
        params.walkableHeight = 2.0f;
        params.walkableRadius = 0.0f;
        // Limits the difference in height across which Detour links the portals of neighbouring
        // tiles.
        params.walkableClimb = settings.agentClimb;
        params.cs = cs;
        params.ch = 0.1f;
        // With one polygon per tile a bounding volume tree would have nothing to narrow down.
        params.buildBvTree = false;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            Log::Error("Navigation mesh: could not build the tile at cell ({}, {})", p.cell.x, p.cell.z);
            return 0;
        }
        dtTileRef ref = 0;
        // On success the mesh owns `data` and frees it with the tile, because of
        // DT_TILE_FREE_DATA. On failure it still belongs to this function and has to be freed
        // here.
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, &ref))) {
            dtFree(data);
            Log::Warning("Navigation mesh: cell ({}, {}) already holds a tile; the new one is left out", p.cell.x,
                         p.cell.z);
            return 0;
        }
        return ref;
    }

    // Brings the mesh in line with the registered tiles. It runs before many operations, so it
    // leaves early when no entry is dirty and no transform version has changed. Otherwise it
    // measures the changed tiles, notes which agents stand on them, swaps the tiles and finally
    // moves those agents along. Agents have to be matched before the swap, since their polygon
    // references stop resolving once the old tiles are removed.
    void Sync() {
        if (!anyDirty) {
            bool moved = false;
            // A tile moved through its transform never calls MarkDirty, so the versions are
            // compared as well.
            for (auto& e : tiles)
                if (e->tile->transform().worldVersion() != e->syncedVersion) {
                    moved = true;
                    break;
                }
            if (!moved) return;
        }
        anyDirty = false;
        if (!Ready()) {
            if (tiles.empty() || !Init(*tiles.front()->tile)) return;
        }
        struct Change {
            TileEntry* entry;
            Placement next;
        };
        std::vector<Change> changes;
        for (auto& e : tiles) {
            const std::uint64_t version = e->tile->transform().worldVersion();
            if (!e->dirty && version == e->syncedVersion) continue;
            e->syncedVersion = version;
            e->dirty = false;
            const Placement next = Measure(*e->tile);
            const bool same = next.valid == e->placed.valid &&
                              (!next.valid ||
                               (next.cell == e->placed.cell && next.min == e->placed.min && next.max == e->placed.max));
            // A tile that measures the same as before needs no rebuild. The exception is a valid
            // one without a reference: adding it failed before, perhaps because its cell was
            // taken, so it is tried again.
            if (!same || (next.valid && !e->ref)) changes.push_back({e.get(), next});
        }
        if (changes.empty()) return;
        // Agents standing on a tile that moves go with it.
        struct Carried {
            int slot;
            Vector3 offset;
        };
        std::vector<Carried> carried;
        for (std::size_t slot = 0; slot < agents.size(); ++slot) {
            if (!agents[slot]) continue;
            const dtCrowdAgent* ag = crowd->getAgent(static_cast<int>(slot));
            if (!ag->active || ag->corridor.getPathCount() == 0) continue;
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            if (dtStatusFailed(mesh->getTileAndPolyByRef(ag->corridor.getFirstPoly(), &tile, &poly))) continue;
            const dtTileRef ref = mesh->getTileRef(tile);
            // A tile whose center goes from x = 5 to x = 45 carries its agents by 40. Agents on a
            // tile that loses its surface are not carried, as there is no new place to take them
            // to.
            for (const Change& c : changes)
                if (c.entry->ref == ref && c.next.valid)
                    carried.push_back({static_cast<int>(slot), Center(c.next) - Center(c.entry->placed)});
        }
        // All old tiles leave before any new one is added, so tiles can trade cells. If A goes
        // from cell 0 to 1 while B goes from 1 to 0, adding A first would find cell 1 still
        // occupied and be refused.
        for (const Change& c : changes) {
            if (c.entry->ref) mesh->removeTile(c.entry->ref, nullptr, nullptr);
            c.entry->ref = 0;
            c.entry->placed = Placement{};
        }
        for (const Change& c : changes) {
            if (!c.next.valid) continue;
            c.entry->placed = c.next;
            c.entry->ref = AddTile(c.next);
        }
        for (const Carried& c : carried) {
            NavMeshAgent* agent = agents[static_cast<std::size_t>(c.slot)];
            const dtCrowdAgent* ag = crowd->getAgent(c.slot);
            const Vector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
            // The destination shifts by the same offset, which keeps the agent's way to it the
            // same when the tiles around it move together.
            const Vector3 destination = agent->m_destination + c.offset;
            // Read before WarpTo, which clears the crowd's target. Both sides are checked because
            // ResetPath clears the target in the crowd but leaves m_hasDestination set.
            const bool hadDestination = agent->m_hasDestination && ag->targetState != DT_CROWDAGENT_TARGET_NONE;
            WarpTo(*agent, at + c.offset, false);
            if (hadDestination) RequestTarget(*agent, destination, false);
        }
    }

    // Finds the nearest walkable polygon and point inside a box around `point`. Detour reports
    // success with a reference of 0 when the box holds nothing, so the reference is tested besides
    // the status. On failure `nearest` is left untouched and must not be read.
    bool Nearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest) const {
        ref = 0;
        if (!Ready() || !Finite(point)) return false;
        float n[3];
        const float p[3] = {point.x, point.y, point.z};
        const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        if (dtStatusFailed(query->findNearestPoly(p, e, &filter, &ref, n)) || !ref) return false;
        nearest = {n[0], n[1], n[2]};
        return true;
    }

    // Search box for an agent, as half extents: twice the radius sideways but at least 1, and the
    // height up and down but at least 2. A radius of 0.5 and a height of 2 give (1, 2, 1).
    Vector3 AgentExtents(const NavMeshAgent& agent) const {
        const float flat = std::max(1.0f, agent.radius() * 2.0f);
        return {flat, std::max(2.0f, agent.height()), flat};
    }

    // Translates an agent's fields into crowd parameters, when it is added, when a field changes
    // and when its step rate changes. Stopping is expressed as a top speed of 0, so the path stays
    // and going on needs no new request. The radius is capped at the largest one the crowd was set
    // up for, and both ranges follow from it: 0.5 gives 6 and 15.
    dtCrowdAgentParams Params(const NavMeshAgent& agent) const {
        dtCrowdAgentParams p{};
        p.radius = std::min(agent.radius(), settings.maxAgentRadius);
        p.height = agent.height();
        p.maxAcceleration = agent.acceleration();
        p.maxSpeed = agent.isStopped() ? 0.0f : agent.speed();
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // Far walkers, stepped at the low rate, walk through each other: nobody sees them pass.
        const bool lowRateNow = agent.m_index >= 0 && static_cast<std::size_t>(agent.m_index) < lowRate.size() &&
                                lowRate[static_cast<std::size_t>(agent.m_index)];
        if (agent.avoidsAgents() && !lowRateNow) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        switch (agent.obstacleAvoidanceType()) {
            case NavMeshAgent::ObstacleAvoidanceType::Low: p.obstacleAvoidanceType = 1; break;
            case NavMeshAgent::ObstacleAvoidanceType::Medium: p.obstacleAvoidanceType = 2; break;
            case NavMeshAgent::ObstacleAvoidanceType::Good: p.obstacleAvoidanceType = 3; break;
            case NavMeshAgent::ObstacleAvoidanceType::High: p.obstacleAvoidanceType = 0; break;
        }
        p.separationWeight = 2.0f;
        p.queryFilterType = 0;
        return p;
    }

    // Gives the live crowd agent, or nullptr when there is no crowd, the agent has no slot or the
    // slot is inactive. Parked agents are inactive too, so between Park and Unpark this returns
    // nullptr for them.
    dtCrowdAgent* Editable(const NavMeshAgent& agent) const {
        if (!crowd || agent.m_index < 0) return nullptr;
        dtCrowdAgent* ag = crowd->getEditableAgent(agent.m_index);
        return ag && ag->active ? ag : nullptr;
    }

    // `reach`: half extents of the search box; never less than the agent's own size.
    bool WarpTo(NavMeshAgent& agent, const Vector3& position, bool log, const Vector3& reach = Vector3(0.0f)) {
        dtCrowdAgent* ag = Editable(agent);
        dtPolyRef ref = 0;
        Vector3 nearest;
        const Vector3 extents = glm::max(AgentExtents(agent), reach);
        if (!ag || !Nearest(position, extents, ref, nearest)) {
            if (log)
                Log::Warning("NavMeshAgent on '{}': no navigation mesh near ({}, {}, {}); not warped", agent.name(),
                             position.x, position.y, position.z);
            return false;
        }
        // Puts the crowd agent into a fresh state at the new place by hand. Neighbours, corners or
        // wall segments left from the old place would go on steering it, and an old velocity would
        // carry it away from where it was put.
        ag->corridor.reset(ref, &nearest.x);
        ag->boundary.reset();
        ag->partial = false;
        ag->topologyOptTime = 0;
        ag->targetReplanTime = 0;
        ag->nneis = 0;
        ag->ncorners = 0;
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->vel, 0, 0, 0);
        dtVcopy(ag->npos, &nearest.x);
        ag->desiredSpeed = 0;
        // Also brings an agent to life that was added off the mesh and has been in the invalid
        // state since.
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        // Drops any target, so a caller that wants to keep the destination has to request it again
        // after the warp.
        crowd->resetMoveTarget(agent.m_index);
        WriteTransform(agent, nearest);
        return true;
    }

    // Asks the crowd for a path to the mesh point nearest to `target`. A box of the agent's own
    // size is searched first, as it touches few tiles, and then one reaching kDestinationSearch
    // sideways. m_destination changes only once the crowd has accepted the request, so a refusal
    // keeps the old one; it holds the point found on the mesh, not the target passed in.
    bool RequestTarget(NavMeshAgent& agent, const Vector3& target, bool log) {
        dtCrowdAgent* ag = Editable(agent);
        if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID ||
            !query->isValidPolyRef(ag->corridor.getFirstPoly(), &filter)) {
            if (log)
                Log::Warning("NavMeshAgent on '{}': SetDestination needs an agent on the navigation mesh",
                             agent.name());
            return false;
        }
        dtPolyRef ref = 0;
        Vector3 nearest;
        // Like the engine the game was designed for, a destination just off the mesh (in a pond,
        // past the edge) leads to the nearest walkable point instead of nowhere.
        if (!Nearest(target, AgentExtents(agent), ref, nearest) &&
            !Nearest(target, Vector3(kDestinationSearch, std::max(AgentExtents(agent).y, 4.0f), kDestinationSearch), ref,
                     nearest)) {
            if (log)
                Log::Warning("NavMeshAgent on '{}': destination ({}, {}, {}) is off the navigation mesh", agent.name(),
                             target.x, target.y, target.z);
            return false;
        }
        if (!crowd->requestMoveTarget(agent.m_index, ref, &nearest.x)) return false;
        agent.m_destination = nearest;
        agent.m_hasDestination = true;
        return true;
    }

    // Each position the world writes must be recorded in m_lastWritten, or the next UpdateCrowd
    // would take it for a move from outside and warp the agent. It is read back from the transform
    // so that both sides of that comparison come from the same source.
    static void WriteTransform(NavMeshAgent& agent, const Vector3& position) {
        agent.transform().SetPosition(position);
        agent.m_lastWritten = agent.transform().position();
    }

    // Runs one frame. With a dt of 0 nothing is stepped and phase stays -1, yet tiles are synced,
    // moved transforms adopted and positions written.
    void UpdateCrowd(float dt) {
        Sync();
        if (!crowd) return;
        // A transform moved by someone else since the agent wrote it wins.
        for (NavMeshAgent* agent : agents) {
            if (!agent) continue;
            const Vector3 now = agent->transform().position();
            if (glm::length(now - agent->m_lastWritten) <= kTakeOverDistance) continue;
            const dtCrowdAgent* ag = crowd->getAgent(agent->m_index);
            const bool hadDestination = agent->m_hasDestination && ag->targetState != DT_CROWDAGENT_TARGET_NONE;
            if (WarpTo(*agent, now, false)) {
                if (hadDestination) RequestTarget(*agent, agent->m_destination, false);
            } else {
                // No mesh is near the new place. Recording it keeps the warp from being tried
                // again each frame while the transform stays there.
                agent->m_lastWritten = now;
            }
        }
        float farDt = 0.0f;
        int phase = -1;
        if (dt > 0.0f) {
            ++steppedFrames;
            phase = static_cast<int>(steppedFrames % kFar);
            // Replacing the oldest entry before summing makes farDt cover this frame and the kFar
            // - 1 before it, which is the time since a low-rate walker of this phase was last
            // stepped. If kFar is 4 and the frames took 10, 20, 10 and 20 ms, farDt is 60 ms.
            recentSteps[phase] = dt;
            for (float step : recentSteps) farDt += step;
            StepCrowd(phase, dt, farDt);
        }
        for (NavMeshAgent* agent : agents) {
            if (!agent) continue;
            const std::size_t slot = static_cast<std::size_t>(agent->m_index);
            // A far walker that was not stepped stands where it was written last.
            if (phase >= 0 && !stepped[slot]) continue;
            // The turn has to span the same time as the step, or far walkers would turn more
            // slowly than near ones.
            const float agentDt = phase >= 0 && lowRate[slot] ? farDt : dt;
            const dtCrowdAgent* ag = crowd->getAgent(agent->m_index);
            if (ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
            const Vector3 position(ag->npos[0], ag->npos[1], ag->npos[2]);
            if (!Finite(position)) continue;
            // Position and turn in one change: the parts and colliders below hear of one move.
            Transform& t = agent->transform();
            const Vector3 v(ag->vel[0], 0.0f, ag->vel[2]);
            // Yaw 0 looks along +z, so moving along +x gives atan2(1, 0), or 90 degrees. The turn
            // is limited by angularSpeed: at 120 degrees per second a frame of 1/60 s turns at
            // most 2 degrees. At speeds of 0.01 or less the heading is kept, as so small a
            // velocity gives no steady direction.
            if (agent->updateRotation() && glm::dot(v, v) > 1e-4f && agentDt > 0.0f) {
                const float current = t.eulerAngles().y;
                const float target = glm::degrees(std::atan2(v.x, v.z));
                const float step = agent->angularSpeed() * agentDt;
                const float delta = std::clamp(DeltaAngle(current, target), -step, step);
                t.SetPositionAndRotation(position, EulerDegrees(0.0f, current + delta, 0.0f));
            } else {
                t.SetPosition(position);
            }
            agent->m_lastWritten = t.position();
        }
        // Has to come after the loop above, which reads lowRate to tell how much time each walker
        // was stepped with.
        if (phase >= 0) ChooseRates(phase);
    }

    // Near agents (and all of them without a focus) take this frame's step; the low-rate walkers
    // whose phase it is take the last kFarStepFrames frames' time in a step of their own. Each
    // step sees only its own agents, the others parked (inactive) meanwhile.
    void StepCrowd(int phase, float dt, float farDt) {
        // New slots start at the full rate, while existing slots keep theirs.
        lowRate.resize(agents.size(), 0);
        stepped.assign(agents.size(), 0);
        bool anyLow = false, anyDue = false;
        for (std::size_t slot = 0; slot < agents.size(); ++slot) {
            if (!agents[slot]) continue;
            if (!lowRate[slot]) {
                stepped[slot] = 1;
                continue;
            }
            anyLow = true;
            // If kFar is 4, slot 6 is due on phase 2, so the low-rate walkers are spread over the
            // frames by slot.
            if (static_cast<int>(slot % kFar) == phase) {
                stepped[slot] = 1;
                anyDue = true;
            }
        }
        // A hair of slack on the far step: four frames of 1/60 s are one step, not two.
        auto update = [&](float time, float maxStep, float slack) {
            // Splits the time into equal steps no longer than maxStep: 0.12 s with a limit of 0.05
            // gives ceil(2.4) = 3 steps of 0.04 s. The lower bound of 1 matters for very short
            // times, which the slack could bring down to no step at all.
            const int steps = std::max(1, static_cast<int>(std::ceil(time / maxStep - slack)));
            for (int i = 0; i < steps; ++i) crowd->update(time / static_cast<float>(steps), nullptr);
        };
        if (!anyLow) {
            update(dt, kMaxCrowdStep, 0.0f);
            return;
        }
        // Detour's update gathers only active agents, so parked walkers neither move nor count as
        // neighbours for those being stepped.
        Park([&](std::size_t slot) { return lowRate[slot] != 0; });
        update(dt, kMaxCrowdStep, 0.0f);
        Unpark();
        if (!anyDue) return;
        // Now the full-rate agents, which have had their step, and the low-rate walkers not due on
        // this frame sit out.
        Park([&](std::size_t slot) { return !lowRate[slot] || !stepped[slot]; });
        update(farDt, kMaxFarCrowdStep, 1e-3f);
        Unpark();
    }

    // Switches off the agents that `leave` picks and remembers just those that were active, so
    // Unpark restores exactly the earlier state. No agent may be added in between: the crowd hands
    // out the first inactive slot and would take a parked one.
    template <class Leave>
    void Park(Leave leave) {
        parked.clear();
        for (std::size_t slot = 0; slot < agents.size(); ++slot) {
            if (!agents[slot] || !leave(slot)) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(static_cast<int>(slot));
            if (!ag || !ag->active) continue;
            ag->active = false;
            parked.push_back(ag);
        }
    }

    void Unpark() {
        for (dtCrowdAgent* ag : parked) ag->active = true;
        parked.clear();
    }

    // On its phase frame, after its step, a walker that may go low-rate is put on the rate its
    // place inside or outside the focus asks for.
    void ChooseRates(int phase) {
        // Visits every kFar-th slot from the phase on: 2, 6, 10 and so forth for phase 2 if kFar
        // is 4. Changing rate only here means a walker going low-rate was stepped this frame, and
        // its next step falls exactly kFar stepped frames later.
        for (std::size_t slot = static_cast<std::size_t>(phase) % kFar; slot < agents.size(); slot += kFar) {
            const NavMeshAgent* agent = agents[slot];
            if (!agent) continue;
            bool far = false;
            if (hasFocus && agent->lowDetailWhenFar()) {
                const dtCrowdAgent* ag = crowd->getAgent(static_cast<int>(slot));
                // The focus is a box in x and z; height plays no part.
                far = std::fabs(ag->npos[0] - focus.x) > focusHalfSize.x ||
                      std::fabs(ag->npos[2] - focus.z) > focusHalfSize.y;
            }
            if (lowRate[slot] == (far ? 1 : 0)) continue;
            // Must be set before Params, which reads it to leave out avoidance and separation for
            // a low-rate walker.
            lowRate[slot] = far ? 1 : 0;
            const dtCrowdAgentParams params = Params(*agent);
            crowd->updateAgentParameters(static_cast<int>(slot), &params);
        }
    }
};

NavMeshWorld::NavMeshWorld(Scene& scene) : m_impl(std::make_unique<Impl>(scene)) {}

// Tiles and agents can outlive the world. With their back pointers cleared, a later OnDisable does
// nothing instead of calling into a destroyed world.
NavMeshWorld::~NavMeshWorld() {
    for (auto& e : m_impl->tiles) e->tile->m_world = nullptr;
    for (NavMeshAgent* agent : m_impl->agents)
        if (agent) {
            agent->m_world = nullptr;
            agent->m_index = -1;
        }
}

// The grid is fixed once the mesh exists, so later settings are refused. A tileSize that is zero
// or negative on either axis lets the first tile define the grid.
void NavMeshWorld::Configure(const NavMeshSettings& settings) {
    if (m_impl->Ready()) {
        Log::Warning("Navigation mesh: settings can only change before the first tile is added");
        return;
    }
    m_impl->settings = settings;
}

const NavMeshSettings& NavMeshWorld::settings() const { return m_impl->settings; }

void NavMeshWorld::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Navigation) Update(Time::deltaTime());
}

// A negative or NaN time becomes 0, which UpdateCrowd handles as a frame without a step.
void NavMeshWorld::Update(float deltaTime) { m_impl->UpdateCrowd(std::max(0.0f, deltaTime)); }

void NavMeshWorld::SyncTiles() { m_impl->Sync(); }

// A center or size that is not finite switches the focus off, after which far walkers return to
// the full rate, each on its next phase frame. Negative half sizes count as 0.
void NavMeshWorld::SetFocus(const Vector3& center, const Vector2& halfSize) {
    m_impl->hasFocus = Finite(center) && std::isfinite(halfSize.x) && std::isfinite(halfSize.y);
    m_impl->focus = center;
    m_impl->focusHalfSize = glm::max(halfSize, Vector2(0.0f));
}

void NavMeshWorld::ClearFocus() { m_impl->hasFocus = false; }

// Counts the tiles that have a polygon in the mesh, not the registered ones, so water and tiles
// that could not be added are left out.
int NavMeshWorld::tileCount() const {
    int n = 0;
    for (const auto& e : m_impl->tiles) n += e->ref ? 1 : 0;
    return n;
}

int NavMeshWorld::agentCount() const {
    return static_cast<int>(std::count_if(m_impl->agents.begin(), m_impl->agents.end(), [](auto* a) { return a; }));
}

bool NavMeshWorld::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    // Turns away NaN as well as negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    m_impl->Sync();
    // A maxDistance of 0 is allowed: the box keeps a small size, and the tolerance on the distance
    // below lets a point lying on the mesh match in spite of rounding.
    const float reach = std::max(maxDistance, 1e-3f);
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!m_impl->Nearest(point, Vector3(reach), ref, nearest)) return false;
    // The query box reaches further than the sphere in its corners.
    const float distance = glm::length(nearest - point);
    if (distance > maxDistance + 1e-4f) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

// Only records the tile; its quad is measured and built at the next Sync, so many tiles enabled
// together are handled in one pass. A tile that already has a world is ignored.
void NavMeshWorld::Register(NavMeshSurfaceTile& tile) {
    if (tile.m_world) return;
    auto entry = std::make_unique<TileEntry>();
    entry->tile = &tile;
    tile.m_world = this;
    m_impl->tiles.push_back(std::move(entry));
    m_impl->anyDirty = true;
}

void NavMeshWorld::Unregister(NavMeshSurfaceTile& tile) {
    auto& tiles = m_impl->tiles;
    auto it = std::find_if(tiles.begin(), tiles.end(), [&](const auto& e) { return e->tile == &tile; });
    if (it == tiles.end()) return;
    // Removed right away, because the entry holding the reference is erased next and no later Sync
    // could find the polygon.
    if ((*it)->ref && m_impl->mesh) m_impl->mesh->removeTile((*it)->ref, nullptr, nullptr);
    tiles.erase(it);
    tile.m_world = nullptr;
}

// Both flags are needed: anyDirty gets Sync past its early exit, and the entry's own flag gets it
// past the version check, which sees only transform changes.
void NavMeshWorld::MarkDirty(NavMeshSurfaceTile& tile) {
    for (auto& e : m_impl->tiles)
        if (e->tile == &tile) e->dirty = true;
    m_impl->anyDirty = true;
}

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    if (agent.m_index >= 0) return;
    Impl& impl = *m_impl;
    // Creates the crowd if tiles were registered but not yet synced, so an agent enabled right
    // after the first tiles can still be added. If there is no crowd even then, the agent stays
    // unregistered.
    impl.Sync();
    if (!impl.crowd) {
        Log::Warning("NavMeshAgent on '{}': the scene has no navigation mesh", agent.name());
        return;
    }
    const Vector3 position = agent.transform().position();
    const dtCrowdAgentParams params = impl.Params(agent);
    const int index = impl.crowd->addAgent(&position.x, &params);
    if (index < 0) {
        Log::Warning("NavMeshAgent on '{}': the crowd is full ({} agents)", agent.name(), impl.settings.maxAgents);
        return;
    }
    if (impl.agents.size() <= static_cast<std::size_t>(index)) impl.agents.resize(static_cast<std::size_t>(index) + 1);
    impl.agents[static_cast<std::size_t>(index)] = &agent;
    if (impl.lowRate.size() < impl.agents.size()) impl.lowRate.resize(impl.agents.size(), 0);
    // The crowd reuses freed slots, so the rate of the previous owner must not pass to this agent.
    // Params ran while m_index was still -1 and so already assumed the full rate.
    impl.lowRate[static_cast<std::size_t>(index)] = 0;
    agent.m_index = index;
    agent.m_world = this;
    agent.m_lastWritten = position;
    // An agent that cannot be placed stays registered, and UpdateCrowd tries again once its
    // transform is moved.
    if (!impl.WarpTo(agent, position, false))
        Log::Warning("NavMeshAgent on '{}': not close enough to the navigation mesh at ({}, {}, {})", agent.name(),
                     position.x, position.y, position.z);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    if (agent.m_index < 0 || !m_impl->crowd) return;
    m_impl->crowd->removeAgent(agent.m_index);
    // The slot stays as nullptr instead of being erased, because the other agents' indices must
    // keep matching the crowd's.
    m_impl->agents[static_cast<std::size_t>(agent.m_index)] = nullptr;
    agent.m_index = -1;
    agent.m_world = nullptr;
}

void NavMeshWorld::ApplyParams(NavMeshAgent& agent) {
    if (!m_impl->Editable(agent)) return;
    const dtCrowdAgentParams params = m_impl->Params(agent);
    m_impl->crowd->updateAgentParameters(agent.m_index, &params);
}

bool NavMeshWorld::Warp(NavMeshAgent& agent, const Vector3& position, bool keepDestination) {
    m_impl->Sync();
    const bool had = agent.m_hasDestination;
    const bool ok = m_impl->WarpTo(agent, position, true);
    // WarpTo clears the target in the crowd but not m_destination, which is why the path can be
    // requested again from the new place.
    if (ok && keepDestination && had) m_impl->RequestTarget(agent, agent.m_destination, false);
    return ok;
}

bool NavMeshWorld::WarpNearest(NavMeshAgent& agent, const Vector3& position) {
    Impl& impl = *m_impl;
    impl.Sync();
    if (impl.WarpTo(agent, position, false)) return true;
    // Refused, the crowd would keep the agent where it was and write that back over its
    // transform, and whoever carried it would carry it again on the next frame.
    const Vector2 cell = impl.settings.tileSize * 2.0f;
    // With cells of 10 x 10 the box reaches 20 to each side. The 0 for y leaves the vertical reach
    // at the agent's own, since WarpTo takes the larger value on each axis.
    return impl.WarpTo(agent, position, true, Vector3(cell.x, 0.0f, cell.y));
}

bool NavMeshWorld::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    m_impl->Sync();
    return m_impl->RequestTarget(agent, target, true);
}

void NavMeshWorld::ResetPath(NavMeshAgent& agent) {
    if (m_impl->Editable(agent)) m_impl->crowd->resetMoveTarget(agent.m_index);
}

// Slides the agent along the surface at once, outside the crowd's step. The corridor stops at mesh
// edges, so the position reached can fall short of the target and is copied back from it. Writing
// the transform through WriteTransform keeps the next update from seeing an outside move, which
// would warp the agent and reset its velocity.
void NavMeshWorld::Move(NavMeshAgent& agent, const Vector3& offset) {
    Impl& impl = *m_impl;
    impl.Sync();
    dtCrowdAgent* ag = impl.Editable(agent);
    if (!ag || !Finite(offset) || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    const float target[3] = {ag->npos[0] + offset.x, ag->npos[1] + offset.y, ag->npos[2] + offset.z};
    if (!ag->corridor.movePosition(target, impl.query, &impl.filter)) return;
    dtVcopy(ag->npos, ag->corridor.getPos());
    // The stored wall segments belong to the old place; after a reset the crowd collects them
    // again.
    ag->boundary.reset();
    Impl::WriteTransform(agent, Vector3(ag->npos[0], ag->npos[1], ag->npos[2]));
}

Vector3 NavMeshWorld::Velocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_impl->Editable(agent);
    return ag ? Vector3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vector3(0.0f);
}

Vector3 NavMeshWorld::Position(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_impl->Editable(agent);
    return ag ? Vector3(ag->npos[0], ag->npos[1], ag->npos[2]) : agent.transform().position();
}

// The polygon is checked besides the state, because removing a tile makes references to it invalid
// while the crowd agent still holds them.
bool NavMeshWorld::IsOnMesh(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_impl->Editable(agent);
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID &&
           m_impl->query->isValidPolyRef(ag->corridor.getFirstPoly(), &m_impl->filter);
}

bool NavMeshWorld::HasPath(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_impl->Editable(agent);
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

// True right after an accepted SetDestination, since the crowd works on requests only while it is
// being updated.
bool NavMeshWorld::PathPending(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_impl->Editable(agent);
    return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

// Detour changes a tile's salt when it removes it, so old references stay invalid even if a tile
// is put back into the same cell.
bool NavMeshWorld::PathStale(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_impl->Editable(agent);
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const int n = ag->corridor.getPathCount();
    const dtPolyRef* path = ag->corridor.getPath();
    for (int i = 0; i < n; ++i)
        if (!m_impl->query->isValidPolyRef(path[i], &m_impl->filter)) return true;
    return false;
}

// An estimate: the crowd keeps only the next few corners, and the rest counts as a straight line,
// so a long winding path comes out too short. From (0, 0, 0) with one corner at (3, 0, 4) and the
// target at (3, 0, 10) the result is 5 + 6 = 11. Without corners, as right after a new request
// following a warp, it is the straight distance.
float NavMeshWorld::RemainingDistance(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = m_impl->Editable(agent);
    if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_NONE) return 0.0f;
    // Along the corners the crowd steers by, then straight on to the target.
    Vector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    float total = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        total += glm::length(c - at);
        at = c;
    }
    const Vector3 target(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]);
    return total + glm::length(target - at);
}

}  // namespace engine
