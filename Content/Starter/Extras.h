#pragma once

#include "Platform/Core/Math.h"

#include <QString>

#include <vector>

// A moulding's cross-section: points in centimetres, X out from the wall and Y up, from the wall round to the wall.
struct FStarterMoulding {
    QString Name;
    std::vector<FVector2f> Profile;
};

// A group of library models placed together, which the designer puts down as one; or, when Parametric names one of the
// script's kinds of furniture, a piece built from its parameters, for which the models only draw the thumbnail.
struct FStarterTemplate {
    struct FChild {
        QString ModelKey;
        FVector3f Location{0};
        float Yaw = 0;
    };
    QString Key;
    QString Name;
    std::vector<FChild> Children;
    QString Parametric;
};

namespace StarterExtras {

const std::vector<FStarterMoulding>& GetMouldings();
const std::vector<FStarterTemplate>& GetTemplates();

// The profile as SVG path data in a 100 by 100 box, Y down, as the moulding list draws it.
QString ToSvgPath(const std::vector<FVector2f>& Profile);
// The profile text: {"width":…,"height":…,"points":[[x,y],…]}.
QString ToProfileText(const std::vector<FVector2f>& Profile);
// The template text: the kind of a parametric one, or else its models as a library list, each with its load path and
// matrix.
QString ToTemplateText(const FStarterTemplate& Template);

} // namespace StarterExtras
