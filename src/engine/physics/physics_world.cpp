/*
 * Mirrors one scene's colliders and rigidbodies in a Bullet world, steps it, reports trigger enter
 * and exit, and answers queries. Changes are first listed as dirty or moved; the sync that
 * precedes a step or query rebuilds the dirty proxies, then poses the moved ones, since posing
 * needs the final role and body. A step then simulates, writes the results back to the transforms
 * and compares touching trigger pairs with those of the step before. Trigger handlers may destroy
 * or disable colliders, so pairs hold Refs and lists are updated before messages go out.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// Longer frames are cut into equal parts no longer than this: 0.05 s becomes two steps of 0.025 s.
constexpr float kMaxSubStep = 1.0f / 30.0f;
// A follower that jumps further than this in one step was teleported (the world wrapper moving a
// walker by a whole period), not moved: it gets no velocity and pushes nothing.
constexpr float kTeleportDistance = 5.0f;
// Serves twice in PushOut: overlaps up to this depth are left alone, and a push goes this much
// beyond the surface so the next test finds the body clear.
constexpr float kPushOutSlop = 1e-4f;
constexpr int kPushOutIterations = 4;

// Build stores the proxy in the user pointer of each object it makes, which is what makes this
// cast valid.
ColliderProxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}

bool Collides(const ColliderProxy& a, const ColliderProxy& b) {
    // The null check matters: two colliders without a body share a null pointer but are not parts
    // of one body.
    if (a.body && a.body == b.body) return false;
    // Reads a's row alone and so relies on the matrix being symmetric. Build clamps layers to
    // 0..31, which keeps the shift valid.
    return (CollisionMaskOfLayer(a.layer) >> b.layer) & 1u;
}

// Group and mask, then no pair between colliders of one body, then the layer matrix.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Each side must accept the other's group. Statics leave their own group out of their
        // mask, so static pairs end here.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const ColliderProxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ColliderProxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        // A trigger pair that nobody hears is not even created, which saves its narrow-phase work.
        // Since Bullet asks this when a pair forms, a hearer added later needs a rebuild of the
        // colliders; OnTriggerHearerAdded asks for it.
        if (!a->hears && !b->hears && (a->collider->isTrigger() || b->collider->isTrigger())) return false;
        return Collides(*a, *b);
    }
};

// Whether a trigger contact of this collider would reach anyone: a component of its object or of
// the object of the body it is attached to that hears triggers (as trigger messages are delivered).
bool ColliderHearsTriggers(const Collider& collider) {
    for (const auto& c : collider.gameObject().components())
        if (c->hearsTriggers()) return true;
    // The body's object is looked at only when it differs from the collider's own, which the loop
    // above has already covered.
    if (const Rigidbody* rb = collider.attachedRigidbody(); rb && &rb->gameObject() != &collider.gameObject())
        for (const auto& c : rb->gameObject().components())
            if (c->hearsTriggers()) return true;
    return false;
}

bool HitsTriggers(QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers();
    return triggers == QueryTriggerInteraction::Collide;
}

bool Accepts(const ColliderProxy* p, std::uint32_t layerMask, bool hitTriggers) {
    // Proxies outside the world are refused, as are those whose layer bit is missing from the
    // mask; triggers pass only on request.
    if (!p || !p->inWorld) return false;
    if (!((layerMask >> p->layer) & 1u)) return false;
    return hitTriggers || !p->collider->isTrigger();
}

// Ordered by key alone, so the set operations and the binary search never look at the Refs, which
// may have gone empty.
struct PairKey {
    std::uint64_t key = 0;
    Ref<Collider> a, b;  // a has the lower id
    bool operator<(const PairKey& o) const { return key < o.key; }
};

std::uint64_t MakeKey(std::uint32_t a, std::uint32_t b) {
    // The lower id goes into the high half, so both orders of a pair give one key: ids 7 and 3
    // give (3 << 32) | 7, as do 3 and 7.
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

Vector3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

btTransform BodyPose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

}  // namespace

// Declaration order matters. The world points at the dispatcher, broadphase, solver and config
// declared above it. The proxies come after the world and are destroyed before it, so the
// destructor first takes their objects out of the world.
struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bullet then refreshes the boxes of active objects only. Statics are kept asleep, so
        // SyncPose has to update their boxes itself.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBt(Physics::gravity()));
    }
    ~Impl() {
        for (auto& p : proxies) RemoveFromWorld(*p);
    }

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyProxy>> bodies;
    // Proxies to rebuild before the next step or query; nullptr where one was unregistered since.
    // Only these are looked at, so registering a thousand colliders between two queries (loading)
    // costs a thousand builds, not a thousand passes over the world.
    std::vector<ColliderProxy*> dirtyProxies;
    std::vector<ColliderProxy*> movedProxies;  // see ColliderProxy::moved; nullptr where one left
    std::vector<ColliderProxy*> movedBatch;
    std::vector<PairKey> pairs;  // touching trigger pairs, sorted by key
    std::uint64_t layerMatrixVersion = LayerMatrixVersion();
    // Starts at the largest value so that the first Sync differs from the counter and checks the
    // layers.
    std::uint64_t layerChanges = ~std::uint64_t{0};
    Vector3 gravity = Physics::gravity();
    std::uint32_t nextId = 1;
    // Set once the scene is closing: pairs that end from then on are dropped without exit
    // messages.
    bool closing = false;

    void MarkProxyDirty(ColliderProxy& p) {
        // The flag and the list are separate. dirtySlot keeps a proxy from being listed twice and
        // tells Unregister which entry to blank.
        p.dirty = true;
        if (p.dirtySlot != ColliderProxy::kNotListed) return;
        p.dirtySlot = dirtyProxies.size();
        dirtyProxies.push_back(&p);
    }

    // A body found through the hierarchy may not be registered here. It then counts as no body,
    // and its colliders are built static.
    BodyProxy* Registered(Rigidbody* rb) {
        if (!rb) return nullptr;
        auto it = bodies.find(rb);
        return it == bodies.end() ? nullptr : it->second.get();
    }

    // Copies speed and sleep state from the Bullet body to the Rigidbody before that Bullet body
    // goes away, so the next Build can restore them. Does nothing for statics and followers. The
    // links to the Bullet body are cleared only if they still point at this one.
    void SaveVelocity(ColliderProxy& p) {
        if (p.role != ProxyRole::Simulated || !p.body) return;
        auto* rigid = static_cast<btRigidBody*>(p.object.get());
        p.body->m_velocity = FromBt(rigid->getLinearVelocity());
        p.body->m_angularVelocity = FromBt(rigid->getAngularVelocity());
        p.body->m_sleepRequested = rigid->getActivationState() == ISLAND_SLEEPING;
        if (BodyProxy* bp = Registered(p.body); bp && bp->rigid == p.object.get()) {
            bp->rigid = nullptr;
            p.body->m_body = nullptr;
        }
    }

    void RemoveFromWorld(ColliderProxy& p) {
        if (!p.inWorld) return;
        SaveVelocity(p);
        // Simulated and follower objects are rigid bodies, statics are plain collision objects;
        // each must leave through the call that matches how it was added.
        if (auto* rigid = btRigidBody::upcast(p.object.get()))
            world.removeRigidBody(rigid);
        else
            world.removeCollisionObject(p.object.get());
        p.inWorld = false;
    }

    // Which collider a dynamic body is simulated with: the first solid one on its own object,
    // else the first solid one below it.
    ColliderProxy* ChooseSimulated(const BodyProxy& bp) {
        // Ties go to the lower id, so the choice does not depend on the order of the list. With a
        // child box of id 2 and a sphere of id 5 on the body's own object, the sphere wins. If
        // there are only triggers the result is null and every collider of the body becomes a
        // follower.
        const Rigidbody& rb = *bp.body;
        ColliderProxy* best = nullptr;
        bool bestOwn = false;
        for (ColliderProxy* p : bp.colliders) {
            if (p->collider->isTrigger()) continue;
            const bool own = &p->collider->gameObject() == &rb.gameObject();
            if (!best || (own && !bestOwn) ||
                (own == bestOwn && p->collider->m_physicsId < best->collider->m_physicsId)) {
                best = p;
                bestOwn = own;
            }
        }
        return best;
    }

    void Build(ColliderProxy& p, BodyProxy* bp) {
        // Must come first: it saves the velocity using the old role and object, which are both
        // replaced below.
        RemoveFromWorld(p);
        Collider& c = *p.collider;
        const Transform& t = c.transform();
        const Vector3 scale = AbsScale(t);
        // The Bullet object points at the shape, so it is destroyed before the shape is replaced.
        p.object.reset();
        p.shape = MakeShape(c, scale);
        const btTransform pose = ShapePose(c, t.position(), t.rotation(), scale);
        p.layer = std::clamp(static_cast<int>(c.gameObject().layer), 0, 31);
        p.hears = ColliderHearsTriggers(c);
        // No registered body means static; the collider chosen for a dynamic body is simulated;
        // any other collider of a body follows its transform.
        if (!p.body) {
            p.role = ProxyRole::Static;
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(p.shape.get());
            object->setWorldTransform(pose);
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      (c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            object->setUserPointer(&p);
            // Asleep, it is skipped by Bullet's per-step box refresh.
            object->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(object.get(), kGroupStatic, kGroupMover | kGroupQuery);
            p.object = std::move(object);
        } else if (bp && bp->simulated == &p) {
            p.role = ProxyRole::Simulated;
            Rigidbody& rb = *p.body;
            btVector3 inertia(0, 0, 0);
            p.shape->calculateLocalInertia(rb.mass(), inertia);
            btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, p.shape.get(), inertia);
            auto rigid = std::make_unique<btRigidBody>(info);
            rigid->setWorldTransform(pose);
            rigid->setInterpolationWorldTransform(pose);
            rigid->setUserPointer(&p);
            rigid->setDamping(std::clamp(rb.drag() * (1.0f / 60.0f), 0.0f, 1.0f),
                              std::clamp(rb.angularDrag() * (1.0f / 60.0f), 0.0f, 1.0f));
            if (rb.freezeRotation()) rigid->setAngularFactor(0.0f);
            // The flag must be set before addRigidBody, which would otherwise give the body the
            // world's gravity. It also keeps later world gravity changes from reaching this body.
            if (!rb.useGravity()) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            world.addRigidBody(rigid.get(), kGroupMover, kGroupStatic | kGroupMover | kGroupQuery);
            if (!rb.useGravity()) rigid->setGravity(btVector3(0, 0, 0));
            rigid->setLinearVelocity(ToBt(rb.m_velocity));
            rigid->setAngularVelocity(ToBt(rb.freezeRotation() ? Vector3(0.0f) : rb.m_angularVelocity));
            // Force gathered while there was no Bullet body is applied once as an impulse, then
            // cleared so that another rebuild does not apply it again.
            if (rb.m_pendingForce != Vector3(0.0f)) {
                rigid->applyCentralImpulse(ToBt(rb.m_pendingForce));
                rb.m_pendingForce = Vector3(0.0f);
            }
            if (rb.m_sleepRequested) rigid->forceActivationState(ISLAND_SLEEPING);
            bp->rigid = rigid.get();
            // The shape's pose relative to the body, used in both directions: SyncPose goes from
            // body to shape, WriteBack from shape to body. With the body at (3,0,0), unrotated and
            // unscaled, and a collider center of (0,1,0), the offset is (0,1,0); a shape simulated
            // to (4,1,0) puts the body at (4,0,0).
            bp->shapeInBody = BodyPose(rb.transform()).inverse() * pose;
            rb.m_body = bp;
            p.object = std::move(rigid);
        } else {
            p.role = ProxyRole::Follower;
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, p.shape.get());
            auto rigid = std::make_unique<btRigidBody>(info);
            // Solid colliders of a kinematic body push others. The extra solid colliders of a
            // dynamic body get no response: they are found by queries and can touch triggers, but
            // push nothing.
            const bool response = !c.isTrigger() && p.body->isKinematic();
            rigid->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     (response ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE));
            rigid->setWorldTransform(pose);
            rigid->setInterpolationWorldTransform(pose);
            rigid->setUserPointer(&p);
            // Never allowed to sleep, so Bullet keeps deriving its velocity from its movement and
            // refreshing its box.
            rigid->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(rigid.get(), kGroupMover, kGroupStatic | kGroupMover | kGroupQuery);
            p.object = std::move(rigid);
        }
        p.inWorld = true;
        p.dirty = false;
        p.teleported = false;
        // Recording the version and scale just built lets SyncPose skip this proxy until its
        // transform changes again.
        p.syncedVersion = t.worldVersion();
        p.syncedScale = scale;
    }

    bool StructureChanged() const { return !dirtyProxies.empty() || layerMatrixVersion != LayerMatrixVersion(); }

    void RefreshStructure() {
        // A new matrix version marks every proxy dirty, because existing pairs were filtered with
        // the old masks.
        if (layerMatrixVersion != LayerMatrixVersion()) {
            layerMatrixVersion = LayerMatrixVersion();
            for (auto& p : proxies) MarkProxyDirty(*p);
        }
        if (dirtyProxies.empty()) return;
        // Which body each changed collider belongs to; bodies that gained or lost one are redone.
        std::vector<BodyProxy*> touched;
        const std::size_t changed = dirtyProxies.size();
        for (std::size_t i = 0; i < changed; ++i) {
            ColliderProxy* p = dirtyProxies[i];
            if (!p || !p->dirty) continue;
            // Ownership is worked out afresh from the hierarchy, so a collider moved under another
            // body changes hands here. Both the old and the new body are noted, since either may
            // need a different simulated collider.
            BodyProxy* bp = Registered(p->collider->attachedRigidbody());
            Rigidbody* body = bp ? bp->body : nullptr;
            BodyProxy* old = Registered(p->body);
            if (old) touched.push_back(old);
            if (bp) touched.push_back(bp);
            if (p->body != body) {
                if (old) std::erase(old->colliders, p);
                if (bp) bp->colliders.push_back(p);
                p->body = body;
            }
        }
        // A body is noted once for each of its changed colliders; sorting and removing repeats
        // handles it once.
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        for (BodyProxy* bp : touched) {
            // A kinematic body simulates nothing: all its colliders follow the transform.
            ColliderProxy* chosen = bp->body->isKinematic() ? nullptr : ChooseSimulated(*bp);
            if (chosen != bp->simulated) {
                // The velocity is saved now because the new choice may be built before the old
                // one, and would then start from stale values.
                if (bp->simulated) {
                    MarkProxyDirty(*bp->simulated);
                    SaveVelocity(*bp->simulated);
                }
                bp->simulated = chosen;
            }
            // The siblings are rebuilt too, as the choice above can turn any of them from follower
            // to simulated or back.
            for (ColliderProxy* p : bp->colliders) MarkProxyDirty(*p);
        }
        // Built in the world's list order, as a pass over the whole list would build them.
        std::vector<ColliderProxy*> build;
        build.reserve(dirtyProxies.size());
        for (ColliderProxy* p : dirtyProxies) {
            if (!p) continue;
            // The list is about to be emptied. A slot left set would make MarkProxyDirty believe
            // the proxy is still listed and lose its next change.
            p->dirtySlot = ColliderProxy::kNotListed;
            if (p->dirty) build.push_back(p);
        }
        dirtyProxies.clear();
        std::sort(build.begin(), build.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->slot < b->slot; });
        for (ColliderProxy* p : build) Build(*p, Registered(p->body));
    }

    void SyncPose(ColliderProxy& p) {
        const Collider& c = *p.collider;
        const Transform& t = c.transform();
        // The layer is part of how existing pairs were filtered, so a change needs a rebuild and
        // not just a new pose. It is checked before the version because changing a layer need not
        // move the transform.
        if (p.layer != p.gameObject->layer) {
            Build(p, Registered(p.body));
            return;
        }
        const std::uint64_t version = t.worldVersion();
        if (version == p.syncedVersion) return;
        const Vector3 scale = AbsScale(t);
        // The scale is baked into the Bullet shape, so a real change means a new shape;
        // differences up to 1e-6 count as rounding.
        if (glm::any(glm::greaterThan(glm::abs(scale - p.syncedScale), Vector3(1e-6f)))) {
            Build(p, Registered(p.body));
            return;
        }
        p.syncedVersion = version;
        btCollisionObject& object = *p.object;
        switch (p.role) {
            case ProxyRole::Static:
                object.setWorldTransform(ShapePose(c, t.position(), t.rotation(), scale));
                break;
            case ProxyRole::Follower: {
                const btTransform pose = ShapePose(c, t.position(), t.rotation(), scale);
                // Bullet derives a kinematic body's velocity from the gap between its
                // interpolation pose and its world pose. Making them equal gives zero velocity for
                // this jump; for shorter moves the gap is left in place.
                if ((pose.getOrigin() - object.getWorldTransform().getOrigin()).length() > kTeleportDistance)
                    object.setInterpolationWorldTransform(pose);
                object.setWorldTransform(pose);
                break;
            }
            case ProxyRole::Simulated: {
                BodyProxy* bp = Registered(p.body);
                // Code moved a simulated body: its shape is placed from the body's transform
                // through the stored offset. Both poses are set so the jump adds no motion, the
                // body is woken, and the flag asks SyncMoved to push it out of walls afterwards.
                const btTransform pose = BodyPose(p.body->transform()) * bp->shapeInBody;
                object.setWorldTransform(pose);
                object.setInterpolationWorldTransform(pose);
                object.activate(true);
                p.teleported = true;
                break;
            }
        }
        // Refreshes the broadphase box at once, so a query right after the sync finds the object
        // at its new place.
        world.updateSingleAabb(&object);
    }

    // A step syncs the colliders that moved, and those whose layer changed without a move (looked
    // for only when some object's layer changed since the last step).
    void Sync() {
        if (layerChanges != Layer::changes()) {
            layerChanges = Layer::changes();
            // A proxy with a changed layer is sent down the same path as a moved one; SyncPose
            // then sees the different layer and rebuilds it.
            for (auto& p : proxies)
                if (p->layer != p->gameObject->layer) p->OnTransformMoved();
        }
        SyncMoved();
    }

    // A query syncs only the colliders whose transforms moved since.
    void SyncIfMoved() {
        // Keeps repeated queries cheap: with nothing moved and no structural change there is no
        // work.
        if (movedProxies.empty() && !StructureChanged()) return;
        SyncMoved();
    }

    // In the world's list order, as a pass over the whole list would sync them. Moves made by the
    // pushes are synced by the next query or step.
    void SyncMoved() {
        // Roles and bodies must be settled before any pose is applied. A proxy rebuilt here has
        // its version up to date, so SyncPose leaves it alone.
        RefreshStructure();
        std::vector<ColliderProxy*>& batch = movedBatch;
        batch.clear();
        for (ColliderProxy* p : movedProxies)
            if (p) {
                // Taken off the list before posing, so that a transform written by PushOut can
                // list the proxy again.
                p->movedSlot = ColliderProxy::kNotListed;
                batch.push_back(p);
            }
        movedProxies.clear();
        std::sort(batch.begin(), batch.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->slot < b->slot; });
        for (ColliderProxy* p : batch) SyncPose(*p);
        // A second pass, so that pushes are measured against statics already moved to their new
        // places in this batch.
        for (ColliderProxy* p : batch)
            if (p->teleported) PushOut(*p);
    }

    // Moves a dynamic body that was placed inside static solid colliders out of them.
    void PushOut(ColliderProxy& p) {
        p.teleported = false;
        auto* rigid = static_cast<btRigidBody*>(p.object.get());
        struct Deepest final : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* self = nullptr;
            const ColliderProxy* selfProxy = nullptr;
            float depth = 0.0f;
            btVector3 direction{0, 0, 0};
            // Replaces Bullet's group test. Only solid statics that may collide with this body
            // push it out; movers and triggers do not.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const ColliderProxy* other = ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
                return other && other->inWorld && other->role == ProxyRole::Static && !other->collider->isTrigger() &&
                       Collides(*selfProxy, *other);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                const float d = -cp.getDistance();
                if (d > depth) {
                    depth = d;
                    direction = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
                }
                return 0;
            }
        };
        bool moved = false;
        // Each round resolves the deepest overlap only, so a body in a corner needs a round for
        // each wall. After four rounds it stays where it is, even if some overlap remains. A depth
        // of 0.3 moves it by 0.3001.
        for (int i = 0; i < kPushOutIterations; ++i) {
            Deepest deepest;
            deepest.self = rigid;
            deepest.selfProxy = &p;
            world.contactTest(rigid, deepest);
            if (deepest.depth <= kPushOutSlop) break;
            btTransform pose = rigid->getWorldTransform();
            pose.setOrigin(pose.getOrigin() + deepest.direction * (deepest.depth + kPushOutSlop));
            rigid->setWorldTransform(pose);
            rigid->setInterpolationWorldTransform(pose);
            // The body stops against the wall instead of keeping the speed it had into it.
            const btVector3 v = rigid->getLinearVelocity();
            const float into = v.dot(deepest.direction);
            // Only the part of the speed that points into the wall is removed: (-2,0,1) against a
            // push along (1,0,0) becomes (0,0,1), and the slide along the wall is kept.
            if (into < 0) rigid->setLinearVelocity(v - deepest.direction * into);
            moved = true;
        }
        if (moved) {
            // The transform must follow the push, or the next move would start from inside the
            // wall.
            WriteBack(p);
            world.updateSingleAabb(rigid);
        }
    }

    void WriteBack(ColliderProxy& p) {
        BodyProxy* bp = Registered(p.body);
        // Undoes the shape's offset to get the body's own pose from the simulated one.
        const btTransform pose = p.object->getWorldTransform() * bp->shapeInBody.inverse();
        Transform& t = p.body->transform();
        const Vector3 position = FromBt(pose.getOrigin());
        const Quaternion rotation = glm::normalize(FromBt(pose.getRotation()));
        // Tiny differences are not written, so a resting body does not count as moved. The
        // absolute dot product is needed because q and -q are the same rotation.
        if (glm::any(glm::greaterThan(glm::abs(position - t.position()), Vector3(1e-6f))) ||
            std::fabs(glm::dot(rotation, t.rotation())) < 1.0f - 1e-7f)
            t.SetPositionAndRotation(position, rotation);
        // The version is read after our own write. Without this the next SyncPose would take the
        // simulated movement for one made by code, wake the body and push it out again.
        p.syncedVersion = p.collider->transform().worldVersion();
    }

    void Simulate(float dt) {
        if (gravity != Physics::gravity()) {
            gravity = Physics::gravity();
            world.setGravity(ToBt(gravity));
        }
        if (dt > 0.0f) {
            // At least one step for any positive time.
            const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubStep)));
            // With 0 as the maximum number of substeps, Bullet advances by exactly the time given
            // instead of saving up fixed steps.
            for (int i = 0; i < steps; ++i) world.stepSimulation(dt / static_cast<float>(steps), 0);
        } else {
            // No time passes, but contacts are still refreshed, so triggers notice objects that
            // were moved by hand.
            world.performDiscreteCollisionDetection();
        }
        for (auto& [rb, bp] : bodies) {
            // Sleeping bodies have not moved, so their transforms are left untouched.
            if (!bp->simulated || !bp->rigid || !bp->rigid->isActive()) continue;
            WriteBack(*bp->simulated);
        }
    }

    // ---- triggers ----------------------------------------------------------------------------

    std::vector<PairKey> TouchingPairs() {
        // Builds the sorted list of trigger pairs in contact from Bullet's manifolds, waking
        // sleeping bodies on the way. The order and the lack of repeats are needed by the set
        // differences in UpdateTriggers and the search in HasPair.
        std::vector<PairKey> current;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int contacts = m->getNumContacts();
            if (contacts == 0) continue;
            ColliderProxy* a = ProxyOf(m->getBody0());
            ColliderProxy* b = ProxyOf(m->getBody1());
            if (!a || !b || !a->inWorld || !b->inWorld) continue;
            if (!a->collider->isTrigger() && !b->collider->isTrigger()) {
                WakeOnContact(*a, *b, *m);
                continue;
            }
            // Triggers are reported only when at least one side belongs to a body.
            if (!a->body && !b->body) continue;
            // Made before the last hearer of both sides was destroyed: it would tell nobody.
            if (!a->hears && !b->hears) continue;
            bool touching = false;
            // Bullet keeps contact points for shapes that are merely close, with a positive
            // distance; those are not touching yet.
            for (int j = 0; j < contacts && !touching; ++j) touching = m->getContactPoint(j).getDistance() <= 0.0f;
            if (!touching || !Collides(*a, *b)) continue;
            // Swapped so that a holds the lower id, as PairKey expects.
            if (a->collider->m_physicsId > b->collider->m_physicsId) std::swap(a, b);
            current.push_back({MakeKey(a->collider->m_physicsId, b->collider->m_physicsId), a->collider, b->collider});
        }
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end(),
                                  [](const PairKey& x, const PairKey& y) { return x.key == y.key; }),
                      current.end());
        return current;
    }

    // Bullet does not wake a sleeping body that a kinematic one runs into: do it here.
    static void WakeOnContact(ColliderProxy& a, ColliderProxy& b, const btPersistentManifold& m) {
        const bool aSleeps = a.role == ProxyRole::Simulated && !a.object->isActive();
        const bool bSleeps = b.role == ProxyRole::Simulated && !b.object->isActive();
        // There is something to do only when exactly one side is a sleeping simulated body. If
        // both sleep, neither is running into the other.
        if (aSleeps == bSleeps) return;
        const ColliderProxy& mover = aSleeps ? b : a;
        // Walls, and movers without contact response, must not wake anyone: a sleeping body
        // touches its floor all the time.
        if (mover.role == ProxyRole::Static || !mover.object->hasContactResponse()) return;
        for (int j = 0; j < m.getNumContacts(); ++j)
            if (m.getContactPoint(j).getDistance() <= 0.0f) {
                (aSleeps ? a : b).object->activate(true);
                return;
            }
    }

    bool HasPair(std::uint64_t key) const {
        // Empty Refs are enough for the probe because the ordering uses the key alone.
        auto it = std::lower_bound(pairs.begin(), pairs.end(), PairKey{key, {}, {}});
        return it != pairs.end() && it->key == key;
    }

    static void Deliver(Collider& self, Collider& other, bool enter) {
        // The receivers are copied before the first message, since a handler may add or remove
        // components and upset the list being walked. Each Ref is checked again just before its
        // call, as is the other collider, because an earlier handler may have destroyed either.
        std::vector<Ref<Component>> targets;
        for (const auto& c : self.gameObject().components()) targets.emplace_back(c.get());
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
            for (const auto& c : rb->gameObject().components()) targets.emplace_back(c.get());
        Ref<Collider> otherRef(other);
        for (Ref<Component>& ref : targets) {
            Component* component = ref.Get();
            if (!component || !otherRef) continue;
            if (enter)
                component->OnTriggerEnter(other);
            else
                component->OnTriggerExit(other);
        }
    }

    static void DeliverPair(const PairKey& pair, bool enter) {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        if (!a || !b) return;
        Deliver(*a, *b, enter);
        // Fetched again: the handlers of the first side may have destroyed a collider, in which
        // case the second side gets no message.
        a = pair.a.Get();
        b = pair.b.Get();
        if (a && b) Deliver(*b, *a, enter);
    }

    void UpdateTriggers() {
        std::vector<PairKey> current = TouchingPairs();
        std::vector<PairKey> exits, enters;
        // If the last step had pairs 1 and 2 and this one has 2 and 3, pair 1 exits and pair 3
        // enters; pair 2 stays quiet.
        std::set_difference(pairs.begin(), pairs.end(), current.begin(), current.end(), std::back_inserter(exits));
        std::set_difference(current.begin(), current.end(), pairs.begin(), pairs.end(), std::back_inserter(enters));
        // Replaced before any message is sent, so a handler that disables a collider makes
        // EndPairsOf work on the current list.
        pairs = std::move(current);
        for (const PairKey& pair : exits) DeliverPair(pair, false);
        // An earlier handler may have disabled one of the two colliders, which takes the pair off
        // the list; it then gets no enter.
        for (const PairKey& pair : enters)
            if (HasPair(pair.key)) DeliverPair(pair, true);
    }

    void EndPairsOf(const Collider& collider) {
        std::vector<PairKey> ended;
        // The pairs leave the list before their exits are delivered, because those handlers can
        // change the list by disabling more colliders.
        std::erase_if(pairs, [&](const PairKey& pair) {
            const bool mine = pair.a == &collider || pair.b == &collider;
            if (mine) ended.push_back(pair);
            return mine;
        });
        if (closing) return;
        for (const PairKey& pair : ended) DeliverPair(pair, false);
    }
};

// ---- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : m_impl(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies outlive the world here, so their pointers to it are cleared while it
    // still exists. A later OnDisable then finds no world and does nothing.
    for (auto& p : m_impl->proxies) {
        p->collider->transform().RemoveWatcher(*p);
        p->collider->m_world = nullptr;
        p->collider->m_proxy = nullptr;
    }
    for (auto& [rb, bp] : m_impl->bodies) {
        bp->body->m_world = nullptr;
        bp->body->m_body = nullptr;
    }
}

void PhysicsWorld::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Physics) Step(Time::deltaTime());
}

void PhysicsWorld::OnSceneClosing() { m_impl->closing = true; }

void PhysicsWorld::OnTriggerHearerAdded(Component& component) {
    // The colliders it now hears for (its object's, and those attached to a body on its object)
    // are rebuilt, so that the pairs not made for want of a hearer are made.
    auto wake = [this](Collider& collider) {
        // Proxies that already hear someone are left alone, as their pairs exist; this avoids
        // needless rebuilds.
        if (collider.m_proxy && collider.m_world == this && !collider.m_proxy->hears)
            m_impl->MarkProxyDirty(*collider.m_proxy);
    };
    GameObject& object = component.gameObject();
    for (Collider* collider : object.GetComponents<Collider>()) wake(*collider);
    if (Rigidbody* rb = object.GetComponent<Rigidbody>())
        if (BodyProxy* bp = m_impl->Registered(rb))
            for (ColliderProxy* p : bp->colliders) wake(*p->collider);
}

void PhysicsWorld::Step(float deltaTime) {
    // The order is fixed: moves made by code go in first, the simulation runs on them, and
    // triggers are judged by the resulting contacts. A negative time counts as zero.
    m_impl->Sync();
    m_impl->Simulate(std::max(0.0f, deltaTime));
    m_impl->UpdateTriggers();
}

void PhysicsWorld::SyncTransforms() { m_impl->SyncIfMoved(); }

std::size_t PhysicsWorld::colliderCount() const { return m_impl->proxies.size(); }
std::size_t PhysicsWorld::triggerPairCount() const { return m_impl->pairs.size(); }

void PhysicsWorld::Register(Collider& collider) {
    // A second registration is ignored.
    if (collider.m_proxy) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->slot = m_impl->proxies.size();
    // The id is given once and kept when the collider is disabled and enabled again, so query
    // results, which are sorted by it, keep their order.
    if (collider.m_physicsId == 0) collider.m_physicsId = m_impl->nextId++;
    collider.m_world = this;
    collider.m_proxy = proxy.get();
    proxy->gameObject = &collider.gameObject();
    ColliderProxy& ref = *proxy;
    // The proxy watches the transform and is given the list that SyncMoved empties.
    ref.moved = &m_impl->movedProxies;
    collider.transform().AddWatcher(ref);
    m_impl->proxies.push_back(std::move(proxy));
    // Nothing is built yet; the Bullet object appears at the next step or query.
    m_impl->MarkProxyDirty(ref);
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderProxy* proxy = collider.m_proxy;
    if (!proxy) return;
    Impl& impl = *m_impl;
    // Done while the proxy still knows its body, so the velocity is saved for whichever collider
    // is simulated next.
    impl.RemoveFromWorld(*proxy);
    if (BodyProxy* bp = impl.Registered(proxy->body)) {
        if (bp->simulated == proxy) bp->simulated = nullptr;
        std::erase(bp->colliders, proxy);
        // The body may have to be simulated with another collider now.
        for (ColliderProxy* p : bp->colliders) impl.MarkProxyDirty(*p);
    }
    // Entries are blanked, not erased, because other proxies remember their own positions in these
    // lists.
    if (proxy->dirtySlot != ColliderProxy::kNotListed) impl.dirtyProxies[proxy->dirtySlot] = nullptr;
    if (proxy->movedSlot != ColliderProxy::kNotListed) impl.movedProxies[proxy->movedSlot] = nullptr;
    collider.transform().RemoveWatcher(*proxy);
    const std::size_t slot = proxy->slot;
    std::unique_ptr<ColliderProxy> owned = std::move(impl.proxies[slot]);
    // The last proxy fills the gap, so removal does not shift the rest: taking slot 1 out of five
    // moves the proxy from slot 4 to slot 1. Its slot number must follow, since it is used as an
    // index here and as the sort order when syncing.
    if (slot + 1 != impl.proxies.size()) {
        impl.proxies[slot] = std::move(impl.proxies.back());
        impl.proxies[slot]->slot = slot;
    }
    impl.proxies.pop_back();
    collider.m_proxy = nullptr;
    collider.m_world = nullptr;
    owned.reset();
    // Comes last because it runs exit handlers, which may call back into this world; by now the
    // collider is completely unregistered.
    impl.EndPairsOf(collider);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    if (!collider.m_proxy) return;
    m_impl->MarkProxyDirty(*collider.m_proxy);
}

void PhysicsWorld::Register(Rigidbody& body) {
    // Creates an empty entry when the body is new; a filled one means it is already registered.
    auto& slot = m_impl->bodies[&body];
    if (slot) return;
    slot = std::make_unique<BodyProxy>();
    slot->body = &body;
    body.m_world = this;
    // The colliders at and below it may be attached to it now; no others can be.
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true))
        if (collider->m_proxy && collider->m_world == this) m_impl->MarkProxyDirty(*collider->m_proxy);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    auto it = m_impl->bodies.find(&body);
    if (it == m_impl->bodies.end()) return;
    // Its colliders are rebuilt static, or attached to a body further up.
    for (ColliderProxy* p : it->second->colliders) {
        // Removed before the body pointer is cleared, since saving the velocity needs that
        // pointer. It must be cleared before the entry is erased, and the rebuild then looks for
        // an owner afresh.
        m_impl->RemoveFromWorld(*p);
        p->body = nullptr;
        m_impl->MarkProxyDirty(*p);
    }
    body.m_body = nullptr;
    body.m_world = nullptr;
    m_impl->bodies.erase(it);
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    BodyProxy* bp = m_impl->Registered(&body);
    if (!bp) return;
    // Saved before the choice is dropped, because RefreshStructure saves the velocity only of a
    // collider that is still chosen.
    if (bp->simulated) m_impl->SaveVelocity(*bp->simulated);
    bp->simulated = nullptr;
    // Dirty colliders put their body on the list whose simulated collider is chosen again.
    for (ColliderProxy* p : bp->colliders) m_impl->MarkProxyDirty(*p);
}

// ---- queries -------------------------------------------------------------------------------

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                        std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    // Infinite or NaN input finds nothing, and is turned away before it reaches the broadphase.
    if (!std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        return 0;
    radius = std::max(0.0f, radius);
    m_impl->SyncIfMoved();
    const bool hitTriggers = HitsTriggers(triggers);
    // The small addition lets a radius of 0 accept points within about 0.00001 of a collider,
    // which absorbs rounding in ClosestPoint.
    const float r2 = radius * radius + 1e-10f;
    struct Collect final : btBroadphaseAabbCallback {
        std::vector<ColliderProxy*>* out;
        btVector3 center;
        float reach2;
        bool process(const btBroadphaseProxy* proxy) override {
            // The box around a static shape holds the shape and is kept current (statics move only
            // when synced): a static box out of reach (most of those in the query's cube but
            // outside its sphere) is left before its collider is looked at, a step that missed
            // the cache for every one of them. A simulated body's box trails its last step, so
            // movers always go on to the exact test.
            if (proxy->m_collisionFilterGroup == kGroupStatic) {
                // Clamping the center to the box gives the box's nearest point. With radius 2 and
                // a nearest corner at (1.5, 1.5, 0) from the center, 4.5 exceeds the limit of
                // about 4.005, so the box is skipped although it meets the query's cube.
                btVector3 nearest = center;
                nearest.setMax(proxy->m_aabbMin);
                nearest.setMin(proxy->m_aabbMax);
                if ((nearest - center).length2() > reach2) return true;
            }
            if (auto* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) out->push_back(p);
            return true;
        }
    };
    // Kept between calls on each thread, so repeated queries reuse the memory.
    thread_local std::vector<ColliderProxy*> candidates;
    candidates.clear();
    Collect collect;
    collect.out = &candidates;
    collect.center = ToBt(center);
    // A little slack, so rounding between the box and the exact test below never drops a hit.
    collect.reach2 = r2 * 1.001f + 1e-3f;
    const btVector3 r(radius, radius, radius);
    m_impl->broadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, collect);
    for (ColliderProxy* p : candidates) {
        if (!Accepts(p, layerMask, hitTriggers)) continue;
        // ClosestPoint returns the point itself when it lies inside, so a collider around the
        // center has distance 0 and counts.
        const Vector3 d = p->collider->ClosestPoint(center) - center;
        if (glm::dot(d, d) <= r2) results.push_back(p->collider);
    }
    // The broadphase visits objects in an order that depends on its tree; sorting by id makes the
    // result repeatable.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->m_physicsId < b->m_physicsId; });
    return static_cast<int>(results.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
    return results;
}

namespace {
bool QueryRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    unit = direction / len;
    // An infinite distance becomes 100000, which keeps the ray's end point finite.
    length = std::min(maxDistance, Physics::kMaxQueryDistance);
    return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
}
}  // namespace

namespace {
// A Bullet query callback that sees only colliders of the mask's layers, and triggers when asked.
template <class Callback>
struct LayerFiltered final : Callback {
    using Callback::Callback;
    std::uint32_t mask = 0;
    bool triggers = true;
    // Takes the place of Bullet's group and mask test. It also guarantees that whatever is hit has
    // a proxy, which the callers use without a null check.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
};
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.0f;
    // On a false return, here or below, hit is left as the caller passed it.
    if (!QueryRay(origin, direction, maxDistance, unit, length)) return false;
    m_impl->SyncIfMoved();
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    LayerFiltered<btCollisionWorld::ClosestRayResultCallback> cb(from, to);
    cb.mask = layerMask;
    cb.triggers = HitsTriggers(triggers);
    cb.m_collisionFilterGroup = kGroupQuery;
    m_impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ProxyOf(cb.m_collisionObject)->collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the end of the ray: 0.25 of a 40 long ray is
    // a distance of 10.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0.0f;
    if (!QueryRay(origin, direction, maxDistance, unit, length)) return false;
    // Zero, negative and NaN radii are treated as a plain ray.
    if (!(radius > 0.0f)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    // Touching at the start counts, nearest first.
    thread_local std::vector<Collider*> touching;
    // This call also syncs the world, which the sweep below relies on.
    if (OverlapSphereNonAlloc(origin, radius, touching, layerMask, triggers) > 0) {
        float best = Physics::kInfinity;
        for (Collider* c : touching) {
            const Vector3 p = c->ClosestPoint(origin);
            const float d = glm::length(p - origin);
            // The list is sorted by id and the comparison is strict, so of two equally near
            // colliders the one enabled first wins.
            if (d < best) {
                best = d;
                hit.collider = c;
                hit.point = p;
                // When the origin lies inside the collider there is no direction from surface to
                // origin, so the normal faces back along the sweep.
                hit.normal = d > 1e-6f ? (origin - p) / d : -unit;
                hit.distance = 0.0f;
            }
        }
        return true;
    }
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    LayerFiltered<btCollisionWorld::ClosestConvexResultCallback> cb(from, to);
    cb.mask = layerMask;
    cb.triggers = HitsTriggers(triggers);
    cb.m_collisionFilterGroup = kGroupQuery;
    btSphereShape sphere(radius);
    const btQuaternion none(0, 0, 0, 1);
    // Both poses have no rotation, as a sphere needs none, and the final 0 allows no penetration
    // before a hit counts.
    m_impl->world.convexSweepTest(&sphere, btTransform(none, from), btTransform(none, to), cb, 0.0f);
    if (!cb.hasHit()) return false;
    hit.collider = ProxyOf(cb.m_hitCollisionObject)->collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    // The distance the sphere's center travels, not the distance to the hit point: a sphere of
    // radius 1 heading straight for a wall 5 away stops at about 4.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

}  // namespace engine
