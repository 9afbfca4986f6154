#pragma once

#include "Module/Home/Parts/HomePartWidget.h"

#include <array>
#include <functional>

// A widget with an arm along each of two walls: the corner widget, whose arms meet at a point, and the U-shaped one,
// whose arms stand at the ends of its main wall. Each arm has a length along its side wall and a depth away from it.
class HomePartWidgetArms : public HomePartWidget {
public:
    bool GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const override;
    float GetMinLength() const override { return 50; }
    // -1 for a wall that no arm runs along.
    float GetLengthOnWall(const WallPtr& Wall) const;
    bool SetLengthOnWall(const WallPtr& Wall, float NewLength);

    // Mirror exchanges the objects of each pair, with their labels.
    std::shared_ptr<FParamValueFloat> LeftLength;
    std::shared_ptr<FParamValueFloat> RightLength;
    std::shared_ptr<FParamValueFloat> LeftDepth;
    std::shared_ptr<FParamValueFloat> RightDepth;
    const std::shared_ptr<FParamValueFloat> Height;
    const std::shared_ptr<FParamValueFloat> Floor;
    std::shared_ptr<FParamValueBool> LeftWall;
    std::shared_ptr<FParamValueBool> RightWall;
    std::weak_ptr<HomePartWall> LeftSideWall;
    std::weak_ptr<HomePartWall> RightSideWall;
    std::weak_ptr<HomePartWall> BackupLeftSideWall;
    std::weak_ptr<HomePartWall> BackupRightSideWall;

protected:
    // Each kind keeps its parameters under a name of its own, by which their settings and texts are found.
    HomePartWidgetArms(EHomeWidgetType InType, EHomeWidgetPlaceType InPlaceType, bool bInPreview,
                       const QString& InParamNamespace);

    static std::shared_ptr<FParamValueFloat> MakeLengthParam(const QString& Namespace, const QString& Key,
                                                             const QString& Label);
    // A length of the widget, in cm, that the pages show in mm.
    void BindLengthParam(FParamValueFloat& Param);
    // The objects of each pair trade places; a page that lists them is built anew, so that its labels go with them.
    void SwapSides();

    struct FArm {
        WallPtr Side;
        // Where the arm leaves its side wall.
        PointPtr Corner;
        float Length = 0;
        // Of the wall that the arm stands against at its corner.
        double HalfWidth = 0;
    };
    // The base of the record, the geometry that FillGeometry draws at the floor's height, the heights and the two
    // side flags. True, for a widget whose walls are known.
    bool FillArmsRecord(FHomeWorkWidget& OutRecord, float BaseElevation,
                        const std::function<void(FHomeWorkWidget&, float Elevation)>& FillGeometry);
    // Keeps each arm at least Least long and the heights within the storey. True when it corrected the value that
    // changed, which then comes back as a change of its own.
    bool CorrectArms(const ParamValuePtr& Param, float Least);
    // The walls of the record's list that still stand, the one named last first.
    static WallList WallsNamedLastFirst(const FHomeWorkWidget& Record);

    // Both arms, left first, while all that they stand on is alive.
    virtual std::optional<std::array<FArm, 2>> GetArms() const = 0;
};
