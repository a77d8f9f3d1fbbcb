#pragma once
// Names the item an object stands for (a weapon's item). An identifier without a type is
// ignored; an ID of 0 matches any item of the type.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "inventory/items/fp_ItemType.h"

namespace fp {

class fp_ItemIdentifier : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_ItemIdentifier, engine::MonoBehaviour>& c);

    // Registers the type and id target events on the transform.
    void OnEnable() override;
    void OnDisable() override;
    virtual void Update() override {}
    virtual fp_ItemType* GetItemType() { return Type.get(); }
    virtual int GetID() { return ID; }

    engine::Ref<fp_ItemType> Type;
    int ID = 0;
};

}  // namespace fp
