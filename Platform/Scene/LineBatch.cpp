#include "Platform/Scene/LineBatch.h"

void FLineBatch::Add(const FLine& Line, float LifeTime)
{
    Lines.push_back(Line);
    SecondsLeft.push_back(LifeTime > 0 ? LifeTime : std::numeric_limits<float>::infinity());
}

void FLineBatch::Flush()
{
    Lines.clear();
    SecondsLeft.clear();
}

void FLineBatch::Age(float DeltaSeconds)
{
    std::size_t Kept = 0;
    for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
        if (SecondsLeft[Index] <= DeltaSeconds)
            continue;
        Lines[Kept] = Lines[Index];
        SecondsLeft[Kept++] = SecondsLeft[Index] - DeltaSeconds;
    }
    Lines.resize(Kept);
    SecondsLeft.resize(Kept);
}
