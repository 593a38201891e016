#pragma once
// The scene service that owns and runs the scene's tweens, in the Animation phase of the frame:
// each top-level tween advances by Time::deltaTime, or by Time::unscaledDeltaTime when it was
// set to unscaled time, so game-time tweens freeze while the time scale is 0.
//
// Records live in fixed-size chunks (stable addresses) and are reached through generation-checked
// handles. A killed record is only marked dead; it is freed and its slot reused at the end of
// the next update pass, so a callback that kills its own tween never pulls the record out from
// under the code that called it. The per-frame pass allocates nothing.
#include "engine/scene/scene.h"
#include "engine/tween/tween_record.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class TweenManager final : public SceneService {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    void OnFramePhase(FramePhase phase) override;
    /// Kills every tween silently: the objects they touch are going away.
    void OnSceneClosing() override;

    /// Advances every top-level tween (the Animation phase calls it with Time's steps).
    void Update(float deltaTime, float unscaledDeltaTime);

    int activeCount() const;
    int playingCount() const;
    /// Records held, dead ones waiting to be freed included (tests, leak checks).
    std::size_t slotCount() const { return m_slotCount - m_free.size(); }

    /// The manager of the active scene, made on first use; nullptr (with an error) without one.
    static TweenManager* ForActiveScene();
    /// The managers of every scene that has used tweens: ManagerAt(i) for i below ManagerSlots()
    /// is nullptr for a scene that has closed.
    static std::size_t ManagerSlots();
    static TweenManager* ManagerAt(std::size_t i);

    // The handles' side of the API: they resolve to a record, then call these.
    std::pair<TweenHandle, TweenRecord*> Create(TweenInterpolation interpolation, TweenAccessor accessor);
    static TweenRecord* Find(TweenHandle handle, TweenManager** manager = nullptr);
    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Restart(std::uint32_t index);
    /// Places child on the sequence's timeline; false (with a warning) when it cannot be.
    bool AddToSequence(std::uint32_t sequence, TweenHandle child, float at, bool prepend);
    TweenRecord& record(std::uint32_t index) { return Slot(index); }

    int KillMatching(const TweenId& id, bool complete, bool all);
    int CompleteMatching(const TweenId& id);
    int SetPausedMatching(const TweenId& id, bool paused);
    bool AnyMatching(const TweenId& id, bool alsoCheckIfPlaying) const;

private:
    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    TweenRecord& Slot(std::uint32_t i) { return m_chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }
    const TweenRecord& Slot(std::uint32_t i) const { return m_chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }

    bool Matches(const TweenRecord& r, const TweenId& id) const;
    bool TargetLost(const TweenRecord& r) const;
    void Goto(std::uint32_t index, double time);
    void GotoSequence(std::uint32_t index, std::uint32_t serial, double time);
    bool MoveTimeline(std::uint32_t index, std::uint32_t serial, float to);
    void RewindTimeline(std::uint32_t index);
    void ResetTimeline(std::uint32_t index);
    bool CaptureStart(std::uint32_t index);
    void Apply(std::uint32_t index, int loop, float t);
    Vector4 Get(const TweenRecord& r) const;
    bool Set(TweenRecord& r, const Vector4& value);
    bool Fire(std::uint32_t index, TweenCallback TweenRecord::*callback, std::uint32_t serial);
    bool Running(std::uint32_t index, std::uint32_t serial) const;
    void KillRecord(std::uint32_t index, bool callbacks);
    void Free(std::uint32_t index);
    void Collect();

    Scene& m_scene;
    std::uint32_t m_id;
    std::vector<std::unique_ptr<TweenRecord[]>> m_chunks;  // fixed-size chunks: records never move
    std::uint32_t m_slotCount = 0;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_active;  // top-level tweens in creation order
    std::vector<std::uint32_t> m_pendingFree;
    bool m_activeDirty = false;
    int m_updateDepth = 0;
};

}  // namespace engine
