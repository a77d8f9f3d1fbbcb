/*
 * Start does all the work once: it places the piece first and then sets up the sound, so an empty
 * list or an empty chosen slot leaves the spawner silent as well.
 */
#include "combat/damage/fp_RandomSpawner.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

void fp_RandomSpawner::Describe(engine::reflection::ClassBuilder<fp_RandomSpawner, engine::MonoBehaviour>& c) {
    using C = fp_RandomSpawner;
    c.field("Sound", &C::Sound);
    c.field("SoundMinPitch", &C::SoundMinPitch);
    c.field("SoundMaxPitch", &C::SoundMaxPitch);
    c.field("SpawnObjects", &C::SpawnObjects);
}

void fp_RandomSpawner::Start() {
    // With no entries there would be no element for the random index below to reach.
    if (SpawnObjects.empty()) return;
    engine::GameObject* prefab =
        SpawnObjects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(SpawnObjects.size())))].get();
    if (!prefab) return;
    if (auto* spawned = dynamic_cast<engine::GameObject*>(
            fp_Utility::Instantiate(prefab, transform()->position(), transform()->rotation())))
        spawned->transform()->Rotate(engine::Random::rotation().eulerAngles());
    engine::AudioSource* audio = GetComponent<engine::AudioSource>();
    if (!audio) return;
    audio->setPlayOnAwake(true);
    if (!Sound) return;
    audio->setRolloffMode(engine::AudioRolloffMode::Linear);
    audio->setClip(Sound.get());
    // The pitch follows the game's speed: a drawn pitch of 1.0 at time scale 0.5 plays at 0.5. It
    // is set before Play, so the sound starts with it.
    audio->setPitch(engine::Random::Range(SoundMinPitch, SoundMaxPitch) * engine::Time::timeScale());
    audio->Play();
}

}  // namespace fp
