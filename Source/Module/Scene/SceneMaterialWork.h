#pragma once

#include "Platform/Core/Object.h"

class IElementMaterial;

// Carries a picked material through the scene: the section under the pointer shows it, a click paints it.
class SceneMaterialWork {
public:
    bool IsActive() const { return MaterialID >= 0; }
    int GetMaterialID() const { return MaterialID; }
    void Begin(int InMaterialID);
    // The preview goes, and nothing is carried any longer.
    void End();

    // Shows the material on the section under the pointer, or with bPreview false paints it there as one undo step.
    void SetPickupElementMaterial(bool bPreview);
    // False while the pointer is over a panel: the scene behind it shows no preview.
    void SetVisible(bool bVisible);
    bool IsVisible() const { return bVisible; }

private:
    // The element or the part of a template that shows the preview; the script or an undo may destroy it.
    IElementMaterial* GetTarget() const;
    void SetTarget(UObject* NewTarget);

    int MaterialID = -1;
    bool bVisible = true;
    WeakObject<UObject> Target;
};
