#include "Tests/Support/ScratchProjectDir.h"
#include "Tests/Support/TestDisplay.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class FreshProjectDirForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Folder.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { Folder.reset(); }

    std::optional<ScratchProjectDir> Folder;
};

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    testing::InitGoogleTest(&ArgumentCount, Arguments);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // The desktop's folders and services are the developer's, not the tests'.
    const QTemporaryDir Home;
    for (const char* Variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(Variable, Home.path().toUtf8());
#ifdef VELORA_TESTS_NEED_DISPLAY
    const TestDisplay Display;
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const QApplication Application(ArgumentCount, Arguments);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProjectDirForEachTest);
    return RUN_ALL_TESTS();
}
