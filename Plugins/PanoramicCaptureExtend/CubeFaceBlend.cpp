#include "Plugins/PanoramicCaptureExtend/CubeFaceBlend.h"

#include "Plugins/PanoramicCaptureExtend/CompareRotations.h"

#include <QDebug>

#include <opencv2/core.hpp>

#include <optional>

namespace CubeFaceBlend {
namespace {

constexpr float HalfDegree = 0.008726646f;

using enum ECubeFaceEx;

enum class ETurn { None, Half, Clockwise, CounterClockwise };
enum class EBands { LeftRight, TopBottom };

struct FBlendRow {
    ECubeFaceEx ViewOf;
    ETurn Turn;
    ECubeFaceEx Into;
    EBands Bands;
};

// Which view of a pass goes into which face, turned upright for it.
constexpr FBlendRow Steps[3][4] = {
    {{CubeFace_PosX, ETurn::None, CubeFace_PosZ, EBands::LeftRight},
     {CubeFace_NegX, ETurn::None, CubeFace_NegZ, EBands::LeftRight},
     {CubeFace_PosZ, ETurn::None, CubeFace_NegX, EBands::LeftRight},
     {CubeFace_NegZ, ETurn::None, CubeFace_PosX, EBands::LeftRight}},
    {{CubeFace_PosX, ETurn::Half, CubeFace_NegY, EBands::LeftRight},
     {CubeFace_NegX, ETurn::None, CubeFace_PosY, EBands::LeftRight},
     {CubeFace_PosZ, ETurn::Clockwise, CubeFace_PosX, EBands::TopBottom},
     {CubeFace_NegZ, ETurn::CounterClockwise, CubeFace_NegX, EBands::TopBottom}},
    {{CubeFace_PosX, ETurn::Clockwise, CubeFace_NegY, EBands::TopBottom},
     {CubeFace_NegX, ETurn::Clockwise, CubeFace_PosY, EBands::TopBottom},
     {CubeFace_PosZ, ETurn::Clockwise, CubeFace_PosZ, EBands::TopBottom},
     {CubeFace_NegZ, ETurn::CounterClockwise, CubeFace_NegZ, EBands::TopBottom}},
};

void TurnView(cv::Mat& View, ETurn Turn)
{
    switch (Turn) {
    case ETurn::None:
        return;
    case ETurn::Half:
        cv::rotate(View, View, cv::ROTATE_180);
        return;
    case ETurn::Clockwise:
        cv::rotate(View, View, cv::ROTATE_90_CLOCKWISE);
        return;
    case ETurn::CounterClockwise:
        cv::rotate(View, View, cv::ROTATE_90_COUNTERCLOCKWISE);
        return;
    }
}

// Where the view of a face lies in the compare passes' own frame, in the projector's terms.
std::pair<float, float> ViewDirection(const FRotator& FaceRotator)
{
    const FRotator Turned = (FRowRotation::Of(FaceRotator) * CompareRotations::Get(0).Inverse()).ToRotator();
    float Yaw = static_cast<float>(std::fmod(Turned.Yaw + 180, 360));
    if (Yaw < 0)
        Yaw += 360;
    return {Yaw, static_cast<float>(Turned.Pitch)};
}

const FCubeFaceInfo* FindFace(const std::vector<FCubeFaceInfo>& Infos, ECubeFaceEx Face)
{
    const auto Found = std::ranges::find(Infos, Face, &FCubeFaceInfo::CubeFace);
    return Found == Infos.end() ? nullptr : &*Found;
}

bool BlendStep(FEquirectToPerspective& Projector, const FBlendInput& Input, int Pass)
{
    for (const FBlendRow& Row : Steps[Pass]) {
        const FCubeFaceInfo* Info = FindFace(Input.FaceInfos, Row.ViewOf);
        const auto Target = Input.Faces.find(Row.Into);
        if (!Info || Target == Input.Faces.end())
            continue;
        const auto [Yaw, Pitch] = ViewDirection(Info->Rotator);
        cv::Mat View;
        if (!ExtractPerspective(Projector, Input, Yaw, Pitch, View, Pass))
            return false;
        TurnView(View, Row.Turn);
        if (Row.Bands == EBands::LeftRight)
            BlendSeamHorizontal(Target->second, View);
        else
            BlendSeamVertical(Target->second, View);
    }
    return true;
}

} // namespace

// A perspective view of Fov degrees whose middle ninety degrees are Side pixels across is Side * tan(Fov / 2) pixels
// wide, since its focal length is Side / 2. The sum runs in negated doubled pixels, which the shift halves rounding
// toward minus infinity, so the width is rounded up from its half pixel; an even side then gives one pixel back. What
// comes out lies within a pixel of the exact width and never below Side, and a face is cut from its middle.
int CaptureSize(int Side, float Fov)
{
    if (std::abs(Fov - 90.0f) <= 1e-6f)
        return Side;
    const float Wide = -0.5f - 2 * static_cast<float>(Side) * std::tan(Fov * HalfDegree);
    const int Rounded = static_cast<int>(std::nearbyint(Wide));
    return -(Rounded >> 1) - (Side % 2 == 0 ? 1 : 0);
}

bool ExtractPerspective(FEquirectToPerspective& Projector, const FBlendInput& Input, float Yaw, float Pitch,
                        cv::Mat& View, int Pass)
{
    const cv::Mat& Source = Input.Passes[static_cast<std::size_t>(Pass)];
    const auto First = Input.Faces.find(CubeFace_PosX);
    if (Source.empty() || First == Input.Faces.end())
        return false;
    const int Side = First->second.rows;
    // Narrower views are drawn square at 90 degrees and need no crop.
    const float Fov = std::max(std::trunc(Input.Fov), 90.0f);
    const int Drawn = CaptureSize(Side, Fov);
    try {
        cv::Mat Whole;
        Projector.Project(Source, Whole, Fov, Yaw, Pitch, Drawn, Drawn);
        const int Offset = (Drawn - Side) / 2;
        Whole(cv::Rect(Offset, Offset, Side, Side)).copyTo(View);
    } catch (const cv::Exception& Error) {
        qWarning().noquote() << "A view of a panorama's compare pass could not be made:" << Error.what();
        return false;
    }
    return true;
}

void BlendSeamHorizontal(cv::Mat& Target, const cv::Mat& Source)
{
    const int Size = Target.rows;
    const float Band = static_cast<float>(Target.cols) * 0.25f;
    for (int Row = 0; Row < Size; ++Row) {
        auto* Out = Target.ptr<cv::Vec4b>(Row);
        const auto* In = Source.ptr<cv::Vec4b>(Row);
        for (int Edge = 0; static_cast<float>(Edge) < Band; ++Edge) {
            float Weight = static_cast<float>(Edge) / Band;
            if (In[Edge] == cv::Vec4b(0, 0, 0, 0))
                Weight = 1;
            const double Kept = Weight, Taken = 1.0 - Weight;
            for (const int Column : {Edge, Size - 1 - Edge})
                for (int Channel = 0; Channel < 4; ++Channel)
                    Out[Column][Channel] =
                        static_cast<std::uint8_t>(In[Column][Channel] * Taken + Out[Column][Channel] * Kept);
        }
    }
}

void BlendSeamVertical(cv::Mat& Target, const cv::Mat& Source)
{
    const float Band = static_cast<float>(Target.cols) * 0.125f;
    for (int Edge = 0; static_cast<float>(Edge) < Band; ++Edge) {
        const double Kept = (1 / Band) * static_cast<float>(Edge), Taken = 1.0 - Kept;
        for (const int Row : {Edge, Target.cols - 1 - Edge}) {
            auto* Out = Target.ptr<cv::Vec4b>(Row);
            const auto* In = Source.ptr<cv::Vec4b>(Row);
            for (int Column = 0; Column < Target.rows; ++Column)
                for (int Channel = 0; Channel < 4; ++Channel)
                    Out[Column][Channel] =
                        static_cast<std::uint8_t>(In[Column][Channel] * Taken + Out[Column][Channel] * Kept);
        }
    }
}

bool BlendAll(FEquirectToPerspective& Projector, const FBlendInput& Input)
{
    for (int Pass = 0; Pass < 3; ++Pass)
        if (!BlendStep(Projector, Input, Pass))
            return false;
    // Two equal values can mix to one less, which would leave a face partly transparent.
    for (auto& [Face, Image] : Input.Faces) {
        try {
            cv::Mat Alpha(Image.size(), CV_8U, cv::Scalar(255));
            cv::mixChannels(std::vector{Alpha}, std::vector{Image}, std::vector{0, 3});
        } catch (const cv::Exception& Error) {
            qWarning().noquote() << "A panorama face could not be made opaque:" << Error.what();
            return false;
        }
    }
    return true;
}

} // namespace CubeFaceBlend
