#pragma once
// The order in which a frame's switches happen, which a trace looked at after the frame cannot
// tell: each watched object carries a recorder whose OnEnable and OnDisable append
// "+name" / "-name" to one shared list.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace game::testing {

class SwitchRecorder : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SwitchRecorder, engine::MonoBehaviour>&) {}
    std::vector<std::string>* order = nullptr;

    void OnEnable() override {
        if (order) order->push_back("+" + gameObject()->name());
    }
    void OnDisable() override {
        if (order) order->push_back("-" + gameObject()->name());
    }
};

// An object of that name and state whose switches land in `order`.
inline engine::GameObject* Recorded(std::vector<std::string>& order, const std::string& name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* recorder = go->AddComponent<SwitchRecorder>();
    go->SetActive(active);
    recorder->order = &order;  // from here on
    return go;
}

}  // namespace game::testing
