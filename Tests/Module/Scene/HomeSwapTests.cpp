#include "Module/Home/HomeModule.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/ResourceLoad.h"
#include "Platform/Core/Files.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ASwapGameMode : public AGameModeBase {
public:
    ASwapGameMode()
    {
        CreateComponent<UElementModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<USceneModule>();
        CreateComponent<UStackModule>();
        CreateComponent<UHomeModule>();
    }
};

// The end of a size box's load, as the resource module hands it over.
class FinishedLoad : public UResourceLoadBase {
public:
    FinishedLoad(const QString& Path, const QString& InLocalFile)
    {
        Record->Path = Path;
        Record->State = InLocalFile.isEmpty() ? EResourceState::Failed : EResourceState::Ready;
        LocalFile = InLocalFile;
    }
    QString GetCustomPath() override { return LocalFile; }

private:
    QString LocalFile;
};

// Without the resource module no file is fetched: the test ends each load itself.
class DoorSwap : public testing::Test {
protected:
    DoorSwap() { Files::Write(Box, R"({"min":[-50,-13,0],"max":[50,13,215],"size":[100,26,215]})"); }

    static std::shared_ptr<FScenePutInfo> DoorPut(const QString& Path, int Kind = 1)
    {
        auto Put = std::make_shared<FScenePutInfo>();
        Put->ElementType = EElementActorType::Library;
        Put->ID = Path;
        Put->Name = "door.png";
        Put->HomeKind = Kind;
        return Put;
    }

    void Finish(const QString& Path, bool bRead)
    {
        FinishedLoad Load(Path, bRead ? Box : QString());
        Home().LoadElementUBox(Load);
    }

    SceneElementWorkHome& Home() const { return *Scene.GetElementWork().HomeWork; }

    Engine App{{.GameMode = FProjectClasses::Make<ASwapGameMode>}};
    USceneModule& Scene = *USceneModule::Get();
    QTemporaryDir Folder;
    const QString Box = Folder.filePath("box.ubox");
};

TEST_F(DoorSwap, TheBoxIsTriedWithoutItsSuffixAndOnlyTheAwaitedLoadCounts)
{
    ASSERT_TRUE(Scene.SetPut(DoorPut("/Models/DoorB")));
    EXPECT_TRUE(Scene.IsPutWaiting());
    EXPECT_FALSE(Scene.CanPut()) << "no opening is held yet";

    Finish("/Models/Old/Mesh_Old_BOX.ubox", true);
    EXPECT_TRUE(Scene.IsPutWaiting()) << "the load of a put that went before is not this model's box";
    Finish("/Models/DoorB/Mesh_DoorB_BOX.ubox", false);
    EXPECT_EQ(Home().GetLoadState(), SceneElementWorkHome::PutBoxPlain);
    Finish("/models/doorb/Mesh_DoorB.ubox", true);
    EXPECT_FALSE(Scene.IsPutWaiting()) << "the plain box answers, whatever the letter case";
    EXPECT_EQ(Home().GetLoadState(), SceneElementWorkHome::Ready);

    // Shift-clicking goes on with the same model, whose box is at hand now.
    ASSERT_TRUE(Scene.SetPut(Scene.GetElementWork().GetPut()));
    EXPECT_FALSE(Scene.IsPutWaiting());
}

TEST_F(DoorSwap, AModelWithoutABoxIsCancelledAndALateLoadChangesNothing)
{
    EXPECT_FALSE(Scene.SetPut(DoorPut("nofolder", 2))) << "a path without a folder has no box";
    EXPECT_FALSE(Scene.IsPutElement()) << "no put remains";

    ASSERT_TRUE(Scene.SetPut(DoorPut("/Models/DoorC")));
    Finish("/Models/DoorC/Mesh_DoorC_BOX.ubox", false);
    Finish("/Models/DoorC/Mesh_DoorC.ubox", false);
    EXPECT_FALSE(Scene.IsPutElement()) << "both boxes failed";
    EXPECT_EQ(Home().GetLoadState(), SceneElementWorkHome::Idle);
    Finish("/Models/DoorC/Mesh_DoorC.ubox", true);
    EXPECT_EQ(Home().GetLoadState(), SceneElementWorkHome::Idle);
    EXPECT_FALSE(UStackModule::Get()->CanUndo());
}

} // namespace
