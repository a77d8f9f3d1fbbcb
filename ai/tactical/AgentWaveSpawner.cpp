/*
 * Runs waves of soldiers and, in a second component, changes an agent's team after a delay. Update
 * starts a wave once the pause has run out and nobody is alive; SpawnWave counts the soldiers it
 * creates and hands them this spawner, and ReportDeath counts them down. SkipWave moves on to the
 * next wave and restarts the pause.
 */
#include "ai/tactical/AgentWaveSpawner.h"

#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"

namespace ai {

void AgentWaveSpawner::Describe(engine::reflection::ClassBuilder<AgentWaveSpawner, engine::MonoBehaviour>& c) {
    using C = AgentWaveSpawner;
    c.field("spawnPoints", &C::spawnPoints);
    c.field("waveIndex", &C::waveIndex);
    c.field("alive", &C::alive);
    c.field("spawningEnabled", &C::spawningEnabled);
    c.field("firstWaveDelay", &C::firstWaveDelay);
    c.field("waveDelay", &C::waveDelay);
    c.field("scatter", &C::scatter);
    c.method(names::kReportDeath, &C::ReportDeath);
    c.method("SkipWave", &C::SkipWave);
}

void AgentWaveSpawner::Update() {
    // The countdown has to fall below zero, not just reach it. It goes on falling while soldiers
    // live, but the last death resets it through SkipWave, so the pause runs from there. Past the
    // last wave the index test stops the spawning.
    if (spawningEnabled && countdown < 0.0f && alive <= 0 && waveIndex >= 0 &&
        waveIndex < static_cast<int>(waves.size()))
        SpawnWave();
    countdown -= engine::Time::deltaTime();
}

void AgentWaveSpawner::SpawnWave() {
    if (spawnPoints.empty()) {
        // Nowhere to put them: the wave is not counted as spawned, and the log says why once.
        engine::Debug::LogError("AgentWaveSpawner on '" + gameObject()->name() + "' has no spawn points; wave " +
                                std::to_string(waveIndex) + " is skipped");
        SkipWave();
        return;
    }
    for (const engine::Ref<engine::GameObject>& ref : waves[static_cast<std::size_t>(waveIndex)].prefabs) {
        engine::GameObject* prefab = ref.get();
        const int pick = engine::Random::Range(0, static_cast<int>(spawnPoints.size()));
        engine::Transform* point = spawnPoints[static_cast<std::size_t>(pick)].get();
        // A null prefab or point costs the wave one soldier and is not counted, so alive holds
        // just those created.
        if (!prefab || !point) continue;
        // Shifts by at most half of scatter either way: with scatter 10, a random value of 0.8
        // gives (0.8 - 0.5) * 10 = 3.
        const float dx = (engine::Random::value() - 0.5f) * scatter;
        const float dz = (engine::Random::value() - 0.5f) * scatter;
        engine::GameObject* spawned = engine::Object::Instantiate(prefab, point->position() + engine::Vector3(dx, 0, dz),
                                                                  point->rotation());
        spawned->SendMessage(names::kSetSpawner, engine::reflection::Value(static_cast<engine::MonoBehaviour*>(this)),
                             engine::SendMessageOptions::DontRequireReceiver);
        ++alive;
    }
}

void AgentWaveSpawner::ReportDeath() {
    --alive;
    // With three alive, the third report brings alive to 0, raises waveIndex by one and starts
    // waveDelay.
    if (alive <= 0) SkipWave();
}

void AgentWaveSpawner::SkipWave() {
    ++waveIndex;
    countdown = waveDelay;
}

void AgentWaveSpawner::OnDrawGizmos() {
    engine::Gizmos::setColor(engine::Color::blue);
    for (const engine::Ref<engine::Transform>& ref : spawnPoints)
        if (const engine::Transform* point = ref.get()) engine::Gizmos::DrawWireSphere(point->position(), scatter / 2);
}

void DelayedTeamSwitch::Describe(engine::reflection::ClassBuilder<DelayedTeamSwitch, engine::MonoBehaviour>& c) {
    using C = DelayedTeamSwitch;
    c.field("perception", &C::perception);
    c.field("delay", &C::delay);
    c.field("newTeam", &C::newTeam);
}

void DelayedTeamSwitch::Update() {
    delay -= engine::Time::deltaTime();
    if (!(delay < 0.0f)) return;
    if (AgentPerception* p = perception.get()) p->SetTeam(newTeam);
    // Switches off even when perception is null. The delay stays negative, so enabling the
    // component again switches the team at its next Update.
    setEnabled(false);
}

}  // namespace ai
