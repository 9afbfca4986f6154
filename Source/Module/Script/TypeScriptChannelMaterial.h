#pragma once

#include "Module/Script/TypeScriptChannelBase.h"
#include "ModuleBase/Element/ElementMaterialInfo.h"

#include <map>

class UMaterialInstanceDynamic;

// The solution's materials. The script chooses their ids, and answers -1 for data that it cannot read.
class UTypeScriptChannelMaterial : public TypeScriptChannel<UTypeScriptChannelMaterial> {
public:
    static void Describe(ScriptApi& Api);

    void NativeInit() override;

    // The ids of the solution's materials, deleted ones included, in their order.
    std::vector<int> GetMaterialList() const;
    // Makes the default wall paint and fetches the default floor tile, for a solution that was never saved.
    void InitDefaultMaterial();
    // With InInit the list replaces all materials. Otherwise each entry replaces the one of its id, and an entry
    // without name and reference deletes it.
    void InitMaterialList(const std::map<int, FElementMaterialInfo>& InMap, bool InInit);

    // The wall paint that a new solution starts with.
    static QString DefaultPaintText();
    // The floor tile, for when the library cannot describe it.
    static QString DefaultTileText();

    ScriptDelegate<void(const QString& InName, const QString& InData, int& OutID)> OnNewMaterialFormData;
    ScriptDelegate<void(const QString& InName, const QString& InData, int& OutID)> OnNewMaterialFormCollection;
    ScriptDelegate<void(const QString& InName, const QString& InData, int& OutID)> OnNewMaterialFormUserCenter;
    ScriptDelegate<void(const QString& InName, const QString& InPath, const QString& InData, int& OutID)>
        OnNewMaterialFormLibrary;
    ScriptDelegate<void(const QString& InName, const QString& InData, int& OutID)> OnNewMaterialFormStack;
    // Any result but 0 refuses the painting.
    ScriptDelegate<void(int InID, const std::vector<int>& InMaterialList, int& OutRes)> OnSetEntityMaterial;
    ScriptDelegate<void(int InID, const std::shared_ptr<UMaterialInstanceDynamic>& InMaterial,
                        FElementMaterialTexture& OutTexture, int& OutRes)>
        OnSetEntityMaterialParam;
    ScriptDelegate<void(int InID, QString& OutData)> OnGetSerializeMaterial;
    ScriptDelegate<void(int InID)> OnDeleteMaterial;
    // Type 0 is the default of floors, 1 that of walls.
    ScriptDelegate<void(int InType, int InID)> OnSetDefaultMaterialInTS;
};
