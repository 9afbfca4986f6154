#pragma once

#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Engine.h"
#include "Tests/Support/Printers.h"

class APlanModelGameMode : public AGameModeBase {
public:
    APlanModelGameMode()
    {
        CreateComponent<UCanvasModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UStackModule>();
        CreateComponent<UHomeModule>();
    }
};

// An edited storey of 280 without the script: the tests answer for it, giving walls square-ended outlines.
class PlanModel : public testing::Test {
protected:
    PlanModel()
    {
        Home.LayerManager->InitEditLayer();
        Content().Layer->Height->Value = 280;
    }

    static HomeLayerContent& Content() { return *UHomeModule::GetEditContent(); }

    // With its outline as the script would send it, the end edges Inset inside the chord's ends.
    WallPtr GivenWall(FVector2D From, FVector2D To, double FirstInset = 0, double SecondInset = 0)
    {
        const auto Find = [&](const FVector2D& At) {
            for (const WallPtr& Wall : Content().Walls)
                for (const PointPtr& End : {Wall->FirstPoint, Wall->SecondPoint})
                    if (glm::distance(End->Location, At) < 0.1)
                        return End;
            return std::make_shared<HomePartPoint>(At);
        };
        WallPtr Wall = Home.NewWall(Find(From), Find(To));
        GiveOutline(*Wall, FirstInset, SecondInset);
        return Wall;
    }

    void GiveOutline(HomePartWall& Wall, double FirstInset = 0, double SecondInset = 0)
    {
        const FVector2D Along = Wall.GetDirection();
        const FVector2D Side = Wall.GetNormal() * static_cast<double>(Wall.WallWidth->Value);
        const FVector2D A = Wall.FirstPoint->Location + Along * FirstInset;
        const FVector2D B = Wall.SecondPoint->Location - Along * SecondInset;
        FHomeWorkWall Record;
        Record.ID = Wall.Id > 0 ? Wall.Id : ++LastId;
        Record.Geometry.Vertices = {FVector(A - Side, 0), FVector(A + Side, 0), FVector(B + Side, 0),
                                    FVector(B - Side, 0), FVector(A - Side, 0)};
        Record.Geometry.Triangles = {0, 1, 2, 0, 2, 3};
        Wall.SetWorkInfo(Record, false);
    }

    // Begun entries as "+name", ended ones as "-name".
    static QStringList History()
    {
        QStringList Entries;
        for (const FStackInfo& Info : UStackModule::Get()->GetStackInfoList())
            Entries << (Info.State == ESubCommandQueuen::Begin ? "+" : "-") + Info.Name;
        return Entries;
    }

    Engine App{{.GameMode = FProjectClasses::Make<APlanModelGameMode>}};
    UHomeModule& Home = *UHomeModule::Get();
    UTypeScriptChannelHome Channel;
    int LastId = 0;
};
