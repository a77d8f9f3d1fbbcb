#pragma once
// One plain item an inventory holds: its type and an id (0: none assigned).

#include <memory>

#include "engine/core/Ref.h"
#include "inventory/items/fp_ItemType.h"

namespace fp {

class fp_ItemInstance {
public:
    fp_ItemInstance(fp_ItemType* type, int id) : Type(type), ID(id) {}
    virtual ~fp_ItemInstance() = default;

    virtual std::unique_ptr<fp_ItemInstance> Clone() const { return std::make_unique<fp_ItemInstance>(*this); }
    // ID = a fresh fp_Utility::UniqueId.
    virtual void SetUniqueID();

    engine::Ref<fp_ItemType> Type;  // null for an internal unit bank
    int ID = 0;
    fp_ItemInstance(const fp_ItemInstance&) = default;
    fp_ItemInstance& operator=(const fp_ItemInstance&) = delete;
};

}  // namespace fp
