#include "Module/Home/HomeLineWork.h"

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Line/ElementLineWork.h"
#include "ModuleBase/Log/Log.h"

void FHomeLineWork::ReadyCache(bool bRecenter)
{
    if (!LineWork)
        return Log(ELogLevel::Error, "no LineWork");
    AElementActor& Actor = LineWork->GetLineActor();
    CacheActor = &Actor;
    CacheCurve = LineWork->GetCurves();
    if (bRecenter && !CacheCurve.empty()) {
        // Only the ends of the curves count; the first start is the previous curve's end.
        FVector2D Low(std::numeric_limits<double>::max());
        FVector2D High(std::numeric_limits<double>::lowest());
        for (const FResourceCurve& Curve : CacheCurve) {
            Low = glm::min(Low, FVector2D(Curve.End));
            High = glm::max(High, FVector2D(Curve.End));
        }
        const FVector Current = Actor.LocationParam->Value;
        const FVector Center((High - Low) * 0.5 + Low, Current.z);
        for (FResourceCurve& Curve : CacheCurve) {
            Curve.Start -= Center;
            Curve.End -= Center;
        }
        LineWork->SetCurves(CacheCurve);
        const bool bFinite = std::isfinite(Center.x) && std::isfinite(Center.y) && std::isfinite(Center.z);
        if (bFinite && glm::any(glm::greaterThan(glm::abs(Center - Current), FVector(1e-4f)))) {
            Actor.LocationParam->SetValue(Center);
        }
    }
    CacheOutlineData = LineWork->GetOutlineData();
}
