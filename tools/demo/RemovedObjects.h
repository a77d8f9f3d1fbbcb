#pragma once
// Keeps the level's one-time objects gone in a continued game (the felled target, the box of
// bullets once taken): on the save service's record message it sets, for each listed object,
// its dialogue variable to whether the object is gone; on the apply message it removes those
// whose variable says so, as the level is built whole again on every load.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace demo {

class DemoLog;

class RemovedObjects : public engine::MonoBehaviour {
public:
    struct Entry {
        std::string variable;
        engine::Ref<engine::GameObject> object;
    };

    static void Describe(engine::reflection::ClassBuilder<RemovedObjects, engine::MonoBehaviour>& c);
    std::vector<Entry> objects;
    DemoLog* log = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnRecordPersistentData();
    void OnApplyPersistentData();
};

}  // namespace demo
