#include "Platform/World/DebugDraw.h"

namespace {

constexpr float OneFrame = std::numeric_limits<float>::min();

} // namespace

void FDebugDraw::DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color, float LifeTime,
                          EDepthGroup Group, float Thickness)
{
    Lines.Add({Start, End, Color, Thickness, Group}, std::max(LifeTime, OneFrame));
}

void FDebugDraw::DrawPoint(const FVector& Position, float Size, const FLinearColor& Color, float LifeTime,
                           EDepthGroup Group)
{
    Lines.Add({Position, Position, Color, Size, Group, true}, std::max(LifeTime, OneFrame));
}

void FDebugDraw::DrawString(const FVector& Position, const QString& Text, const FLinearColor& Color, float LifeTime)
{
    Texts.push_back({{Position, Text, Color}, LifeTime});
}

void FDebugDraw::Flush()
{
    Lines.Flush();
    Texts.clear();
}

void FDebugDraw::Age(float DeltaSeconds)
{
    Lines.Age(std::max(DeltaSeconds, OneFrame));
    for (FTimedText& Each : Texts)
        Each.SecondsLeft -= DeltaSeconds;
    std::erase_if(Texts, [](const FTimedText& Each) { return Each.SecondsLeft <= 0; });
}

std::vector<FDebugDraw::FText> FDebugDraw::GetTexts() const
{
    std::vector<FText> Shown;
    Shown.reserve(Texts.size());
    for (const FTimedText& Each : Texts)
        Shown.push_back(Each.Text);
    return Shown;
}
