#include "Module/Solution/SolutionBounds.h"

#include "Module/Script/TypeScriptChannelSolution.h"

namespace SolutionBounds {

namespace {

struct FBound {
    // As the document's bounds name it.
    const char* Name;
    // As the designer reads it, with its measure word.
    const char* What;
    // What the designer is told, when not that the solution holds no more of them: %1 is the most.
    const char* Sentence = nullptr;
};

FBound BoundOf(EKind Kind)
{
    switch (Kind) {
    case EKind::Element:
        return {"elements", "个模型"};
    case EKind::Template:
        return {"templates", "个模板"};
    case EKind::Storey:
        return {"storeys", "个楼层"};
    case EKind::Camera:
        return {"cameras", "个相机"};
    case EKind::FilmKey:
        return {"keys", "个视频关键帧"};
    case EKind::Material:
        return {"materials", "种材质"};
    case EKind::Folder:
        return {"folders", "个文件夹"};
    case EKind::FolderDepth:
        return {"depth", "层文件夹嵌套"};
    case EKind::Fitting:
        return {"fittings", "", "一个方案的门窗最多只能换 %1 个模型，无法再换"};
    case EKind::Sweep:
        return {"sweep", "", "方案的线条最多只能共有 %1 个截面点，这一步会有更多，没有做"};
    case EKind::Slot:
        return {"parts", "", "一个模型最多只能有 %1 个材质，这个模型的材质更多，无法换材质"};
    case EKind::Part:
        return {"parts", "", "一个模板最多只能有 %1 个部件，这个模板的部件更多，无法放置"};
    }
    return {"", ""};
}

} // namespace

std::optional<int> MostOf(EKind Kind)
{
    const UTypeScriptChannelSolution* Channel = UTypeScriptChannelSolution::Get();
    int Most = 0;
    if (!Channel || !Channel->OnGetMost.ExecuteIfBound(QString::fromUtf8(BoundOf(Kind).Name), Most) || Most <= 0)
        return std::nullopt;
    return Most;
}

QString Refusal(EKind Kind, int Most)
{
    const FBound Bound = BoundOf(Kind);
    if (Bound.Sentence)
        return QString::fromUtf8(Bound.Sentence).arg(Most);
    return QString("一个方案最多只能有 %1 %2，无法再添加").arg(Most).arg(QString::fromUtf8(Bound.What));
}

bool Admits(EKind Kind, int Held, int Adding)
{
    const std::optional<int> Most = MostOf(Kind);
    if (!Most || Held + Adding <= *Most)
        return true;
    OnRefused().ExecuteIfBound(Refusal(Kind, *Most));
    return false;
}

Delegate<void(const QString&)>& OnRefused()
{
    static Delegate<void(const QString&)> Refused;
    return Refused;
}

} // namespace SolutionBounds
