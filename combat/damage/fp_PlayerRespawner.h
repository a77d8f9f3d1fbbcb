#pragma once
// The player's respawner: the player's position and view belong to its controller and camera,
// so the spawn places the player through the hub's Position and Rotation values and stops the
// controller; the player's own transform is not touched.

#include "combat/damage/fp_Respawner.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_PlayerRespawner : public fp_Respawner {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_PlayerRespawner, fp_Respawner>& c);

    void OnEnable() override;
    void OnDisable() override;
    void Reset() override;

    fp_PlayerEventHandler* Player() const;

protected:
    bool IsDead() const override;

private:
    mutable engine::Ref<fp_PlayerEventHandler> player_;
};

}  // namespace fp
