#pragma once
// References to scene objects held by assets: an asset cannot point into a scene, so it names the
// object and the player (the director) resolves the name through its table.

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class IExposedPropertyTable {
public:
    virtual ~IExposedPropertyTable() = default;
    virtual void SetReferenceValue(std::string_view id, Object* value) = 0;
    // `idValid` tells whether the table has an entry of that name.
    virtual Object* GetReferenceValue(std::string_view id, bool& idValid) const = 0;
    virtual void ClearReferenceValue(std::string_view id) = 0;
};

template <class T>
struct ExposedReference {
    std::string exposedName;
    // Used when the table has no entry for the name (or there is no table).
    Ref<Object> defaultValue;

    // The object the name stands for in the table, as a T; null when it is none or not a T.
    T* Resolve(const IExposedPropertyTable* resolver) const {
        if (resolver && !exposedName.empty()) {
            bool valid = false;
            Object* value = resolver->GetReferenceValue(exposedName, valid);
            if (valid) return dynamic_cast<T*>(value);
        }
        return dynamic_cast<T*>(defaultValue.get());
    }
};

}  // namespace engine
