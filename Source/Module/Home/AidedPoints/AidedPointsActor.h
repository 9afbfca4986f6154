#pragma once

#include "Module/Home/AidedPoints/ElementAidedPointAssistant.h"
#include "Module/Home/Parts/HomePartPointers.h"
#include "Platform/World/Actor.h"

class UStaticMeshComponent;

// The grips of the selected arc wall or opening. They keep their size on the screen; dragging one reshapes its part,
// and the whole drag is one edit.
class AAidedPointsActor : public AActor, public IAidedPointsHost {
public:
    AAidedPointsActor();
    ~AAidedPointsActor() override;

    IElementAidedPointAssistant* GetAidedTarget() const override;
    void SetAidedPointLocation(int Index, const FVector& Location) override;

    // The part whose grips show, or none. bEndEdit closes a drag that is under way as finished; a part that goes
    // with its storey leaves it open for the undo that took it.
    void SetAidedPointProvider(const PartPtr& Part, bool bEndEdit = true);
    // From the home selection: its last part that offers grips.
    void Handle_OnCADSelectChange();
    // A left press over a grip starts its drag; true when it did.
    bool OnPress();
    bool IsDragging() const { return bDragging; }
    // The grip under the pointer, or -1.
    int FindGripUnderMouse() const;
    int GetGripCount() const { return static_cast<int>(Grips.size()); }
    UStaticMeshComponent* GetAidedPointCOM(int Id) const;

protected:
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    void RebuildAidedPoints();
    void UpdateScale();
    void UpdateAidedPointDrag();
    void EndDrag(bool bEndEdit);
    float GetGripScale() const;

    std::weak_ptr<HomePartBase> ProviderPart;
    IElementAidedPointAssistant* Provider = nullptr;
    bool bDragging = false;
    int CurrentIndex = 0;
    UStaticMeshComponent* mCurAidedPointCOM = nullptr;
    std::vector<UStaticMeshComponent*> Grips;
    FVector2D LastMousePosition{0};
};
