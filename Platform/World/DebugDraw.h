#pragma once

#include "Platform/Scene/LineBatch.h"

#include <QString>

// A world's own lines, dots and texts. Life times are in seconds: 0 is one frame, Persistent until the next flush.
class FDebugDraw {
public:
    static constexpr float Persistent = std::numeric_limits<float>::infinity();

    struct FText {
        FVector Position;
        QString Text;
        FLinearColor Color;

        bool operator==(const FText&) const = default;
    };

    // A thickness of 0 is one pixel.
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color, float LifeTime = 0,
                  EDepthGroup Group = EDepthGroup::World, float Thickness = 0);
    // The size is in pixels.
    void DrawPoint(const FVector& Position, float Size, const FLinearColor& Color, float LifeTime = 0,
                   EDepthGroup Group = EDepthGroup::World);
    // Upright on the screen, centred on the position and hidden by nothing.
    void DrawString(const FVector& Position, const QString& Text, const FLinearColor& Color, float LifeTime = 0);
    void Flush();
    void Age(float DeltaSeconds);

    const std::vector<FLine>& GetLines() const { return Lines.GetLines(); }
    std::vector<FText> GetTexts() const;

private:
    struct FTimedText {
        FText Text;
        float SecondsLeft;
    };

    FLineBatch Lines;
    std::vector<FTimedText> Texts;
};
