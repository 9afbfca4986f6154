#pragma once

#include "ModuleBase/Element/ElementMaterialInfo.h"
#include "Platform/Core/Object.h"

#include <memory>

// The ids that no material of a solution has.
namespace ReservedMaterialID {

// The material that the mesh came with.
inline constexpr int Own = -10;
inline constexpr int Unlit = 67;
// "The default": what a slot gets that an operation leaves without a material. The script keeps both 67 and 71 out
// of the ids it hands out.
inline constexpr int Default = 71;
// The answer to a request that failed.
inline constexpr int None = -1;

} // namespace ReservedMaterialID

// One material of the solution under its id.
class UElementMaterialObject : public UObject {
public:
    UElementMaterialObject(int InMaterialID, FElementMaterialInfo InInfo)
        : MaterialID(InMaterialID), Info(std::make_shared<FElementMaterialInfo>(std::move(InInfo)))
    {
    }

    int MaterialID;
    const std::shared_ptr<FElementMaterialInfo> Info;
};
