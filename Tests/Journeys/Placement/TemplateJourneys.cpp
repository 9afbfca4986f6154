#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Scene/StaticMesh.h"
#include "Tests/Journeys/Harness/HomeJourney.h"

namespace {

struct TemplateJourney : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        Click(FindNamed("MainWorkScene"));
        Step(2);
    }

    static FBox PartsBounds(const AElementActorTemplate& Template)
    {
        FBox Bounds;
        for (const UElementMeshComponent* Part : Template.MeshComponentList)
            Bounds += Part->GetWorldBounds();
        return Bounds;
    }

    // As the property page records a typed value.
    static void Type(AElementActorTemplate& Template, const QString& Name, const QString& Value)
    {
        const QString ID = UOutlineModule::Get()->FindElement(&Template)->GetID();
        for (const ParamValuePtr& Param : Template.GetParamValueList()) {
            if (Param->Name.ToString() != Name)
                continue;
            const QString Before = Param->ToString();
            Param->FromString(Value);
            UStackModule::Get()->NewStack<UStackElementProperty>(Param->GetKey(true), StringMap<QString>{{ID, Before}},
                                                                 StringMap<QString>{{ID, Param->ToString()}});
            return;
        }
        ADD_FAILURE() << "No parameter " << Name.toStdString();
    }
};

TEST_F(TemplateJourney, AWardrobeIsRebuiltWhereItStandsWhenItsWidthChangesAndComesBackSoFromTheSolution)
{
    OpenSolution(WardrobeAndSkirting({.bWardrobeTurned = true}));
    AElementActorTemplate* Wardrobe = FindElement<AElementActorTemplate>();
    ASSERT_TRUE(Wardrobe);
    ASSERT_EQ(Wardrobe->MeshComponentList.size(), 3U);
    EXPECT_TRUE(Wardrobe->IsElementReady());
    // Turned a quarter, its width runs along y.
    FBox Before = PartsBounds(*Wardrobe);
    EXPECT_NEAR(Before.Min.y, -30, 0.01);
    EXPECT_NEAR(Before.Max.y, 130, 0.01);
    EXPECT_NEAR(Before.Min.z, 0, 0.01);

    Type(*Wardrobe, "宽度", "200");
    Step();
    ASSERT_EQ(Wardrobe->MeshComponentList.size(), 3U);
    const FBox Wider = PartsBounds(*Wardrobe);
    EXPECT_NEAR(Wider.Min.y, -50, 0.01);
    EXPECT_NEAR(Wider.Max.y, 150, 0.01);
    EXPECT_NEAR(Wider.Max.x, Before.Max.x, 0.01) << "its back stays against the same place";
    EXPECT_EQ(Wardrobe->MeshComponentList[1]->GetTSID(), 3);

    UStackModule::Get()->Handle_Undo();
    Step();
    EXPECT_NEAR(PartsBounds(*Wardrobe).Max.y, 130, 0.01);
    UStackModule::Get()->Handle_Redo();
    Step();

    QString Saved;
    ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Saved));
    OpenSolution(Saved);
    AElementActorTemplate* Reopened = FindElement<AElementActorTemplate>();
    ASSERT_TRUE(Reopened);
    EXPECT_NEAR(PartsBounds(*Reopened).Max.y, 150, 0.01);
    EXPECT_NEAR(PartsBounds(*Reopened).Min.x, Wider.Min.x, 0.01);

    // A width beyond what a wardrobe takes is built at its largest, and the page shows the width that was built.
    Type(*Reopened, "宽度", "999");
    Step();
    EXPECT_NEAR(PartsBounds(*Reopened).GetSize().y, 400, 0.01);
    for (const ParamValuePtr& Param : Reopened->GetParamValueList())
        if (Param->Name.ToString() == "宽度")
            EXPECT_NEAR(Param->AsFloat()->Value, 400, 1e-9);
}

// The script keeps a width within the wardrobe's range; the page shows the width the wardrobe was built with, and the
// other values stay as they were typed.
TEST_F(TemplateJourney, AWidthTypedBeyondTheRangeShowsAsTheWidthTheWardrobeWasBuiltWith)
{
    OpenSolution(WardrobeAndSkirting());
    AElementActorTemplate* Wardrobe = FindElement<AElementActorTemplate>();
    ASSERT_TRUE(Wardrobe);
    const auto Value = [&](const QString& Name) {
        for (const ParamValuePtr& Param : Wardrobe->GetParamValueList())
            if (Param->Name.ToString() == Name)
                return Param->ToString();
        return QString();
    };
    Type(*Wardrobe, "深度", "70");
    Step();
    Type(*Wardrobe, "宽度", "900");
    Step();
    EXPECT_NEAR(PartsBounds(*Wardrobe).GetSize().x, 400, 0.01) << "built at the widest the wardrobe may be";
    EXPECT_EQ(Value("宽度").toDouble(), 400);
    EXPECT_EQ(Value("深度").toDouble(), 70);
}

TEST_F(TemplateJourney, AMouldingFromASavedSolutionHasItsProfileAndItsSweep)
{
    OpenSolution(WardrobeAndSkirting({.bWardrobeTurned = true}));
    const AElementActorLine* Skirting = FindElement<AElementActorLine>();
    ASSERT_TRUE(Skirting);
    EXPECT_TRUE(Skirting->IsElementReady());
    const std::shared_ptr<UStaticMesh> Mesh = Skirting->MeshComponent->GetStaticMesh();
    ASSERT_TRUE(Mesh);
    const FBox Bounds = Skirting->MeshComponent->GetWorldBounds();
    EXPECT_NEAR(Bounds.GetSize().x, 300, 0.01);
    EXPECT_NEAR(Bounds.GetSize().z, 10, 0.01);
}

} // namespace
