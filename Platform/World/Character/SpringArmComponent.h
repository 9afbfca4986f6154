#pragma once

#include "Platform/World/SceneComponent.h"

// Holds its children at a distance behind itself, and follows every change at once.
class USpringArmComponent : public USceneComponent {
public:
    USpringArmComponent() { bCanEverTick = true; }

    double GetTargetArmLength() const { return TargetArmLength; }
    void SetTargetArmLength(double Length);

    // Shortens the arm so that nothing comes between its two ends.
    bool GetDoCollisionTest() const { return bDoCollisionTest; }
    void SetDoCollisionTest(bool bTest);

    // Set before play begins: the arm turns with the view of the player who possesses its pawn.
    bool bUsePawnControlRotation = false;

protected:
    void BeginPlay() override;
    void TickComponent(float /*DeltaTime*/) override { PlaceChildren(); }
    void OnTransformChanged() override { PlaceChildren(); }

private:
    void PlaceChildren();
    double FindFreeLength() const;

    double TargetArmLength = 0;
    bool bDoCollisionTest = false;
};
