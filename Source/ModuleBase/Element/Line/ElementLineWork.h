#pragma once

#include "ModuleBase/Resource/ResourceGeometry.h"

class AElementActor;

// What defines a moulding: a profile and the path that it is swept along. The script does the sweeping.
class IElementLineWork {
public:
    virtual ~IElementLineWork() = default;

    // In the element's own space.
    const std::vector<FResourceCurve>& GetCurves() const { return Curves; }
    void SetCurves(std::vector<FResourceCurve> NewCurves) { Curves = std::move(NewCurves); }

    // The profile, in the script's format; empty until it is known.
    const QString& GetOutlineData() const { return OutlineData; }
    bool IsEqualOutline(const QString& Text) const { return OutlineData == Text; }
    // Says whether it changed.
    bool SetOutline(const QString& Text);
    // What sweeping it takes, as a solution bounds it: the points of its profile times the curves of its path.
    int GetSweep() const { return ProfilePoints * static_cast<int>(Curves.size()); }

    // Takes the mesh, the id and the materials, but not the matrix.
    virtual void SetGeometry(const FResourceGeometry& Geometry) = 0;
    void SetActorLocation(const FVector& Location);
    FVector GetElementScale() const;
    // Apart from the element module's see-through list.
    void SetLineThrough(bool bThrough);

    void CopyCurves(const IElementLineWork& Other) { Curves = Other.Curves; }
    void CopyLocation(const IElementLineWork& Other);

    AElementActor& GetLineActor() const { return LineActor; }

protected:
    explicit IElementLineWork(AElementActor& InLineActor) : LineActor(InLineActor) {}

private:
    AElementActor& LineActor;
    std::vector<FResourceCurve> Curves;
    QString OutlineData;
    int ProfilePoints = 0;
};
