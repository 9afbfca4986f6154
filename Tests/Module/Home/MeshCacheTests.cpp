#include "Module/Scene/SceneElementWorkHome.h"

#include <gtest/gtest.h>

TEST(HomeMeshCache, TheFilesAreNamedAfterTheFolderAndAPathFromOutsideStaysInside)
{
    const struct {
        const char* Folder;
        bool bBox;
        const char* Path;
    } Cases[] = {
        {"a/b", true, "a/b/Mesh_b_BOX.ubox"},
        {"a/b", false, "a/b/Mesh_b.ubox"},
        {"res/12345", true, "res/12345/Mesh_12345_BOX.ubox"},
        {"nofolder", true, ""},
        {"res/../../etc", true, ""},
        {"../res/7", false, ""},
    };
    for (const auto& [Folder, bBox, Path] : Cases)
        EXPECT_EQ(SceneElementWorkHome::GetUBoxPath(Folder, bBox), Path) << Folder;
}

TEST(HomeMeshCache, AFolderThatIsNoPathStartsNoLoad)
{
    SceneElementWorkHome Work;
    QByteArray Bytes("stale");
    EXPECT_FALSE(Work.GetElementUBox("res/../secret", true, Bytes));
    EXPECT_TRUE(Bytes.isEmpty());
}
