#include "Common/Tree/TreeBaseData.h"
#include "Tests/Support/Printers.h"

namespace {

class Tree : public testing::Test {
protected:
    struct Node : UTreeBaseData {
        Node(const QString& Name, QStringList& InHeard) : Heard(InHeard) { ID = Name; }
        void NativeChildOnAdd(UTreeBaseData* Child) override { Heard += ID + "+" + Child->ID; }
        void NativeChildOnRemove(UTreeBaseData* Child) override { Heard += ID + "-" + Child->ID; }
        QStringList& Heard;
    };

    void SetUp() override
    {
        C->AttachTo(B.get());
        B->AttachTo(A.get());
        Heard.clear();
    }

    QStringList Heard;
    std::shared_ptr<Node> A = std::make_shared<Node>("A", Heard), B = std::make_shared<Node>("B", Heard),
                          C = std::make_shared<Node>("C", Heard);
};

TEST_F(Tree, NoNodeMovesIntoItsOwnSubtree)
{
    for (const auto& Target : {A, B, C})
        A->AttachTo(Target.get());
    EXPECT_TRUE(Heard.isEmpty());
    EXPECT_EQ(C->Level, 2);
}

TEST_F(Tree, AMoveTellsTheOldParentFirstAndKeepsItsPlace)
{
    C->AttachTo(A.get(), 0);
    EXPECT_THAT(A->ChildList, testing::ElementsAre(C, B));
    EXPECT_TRUE(B->ChildList.empty());
    EXPECT_EQ(C->Level, 1);
    C->AttachTo(A.get());
    EXPECT_THAT(A->ChildList, testing::ElementsAre(B, C));
    EXPECT_EQ(Heard.join(' '), "B-C A+C A-C A+C");
}

TEST_F(Tree, ParentsOwnTheirChildrenAndNotTheReverse)
{
    const std::weak_ptr<Node> Middle = std::exchange(B, nullptr);
    Middle.lock()->AttachTo(A.get());
    EXPECT_FALSE(Middle.expired());
    A.reset();
    EXPECT_TRUE(Middle.expired());
    EXPECT_FALSE(C->Parent);
}

} // namespace
