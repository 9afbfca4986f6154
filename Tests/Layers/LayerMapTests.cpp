// The order of the parts that the architecture page gives, held against the build's link lines and the include
// lines of the sources: a part includes only what lies below it, and links only what it includes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using PartSet = std::set<std::string>;

const fs::path Root = VELORA_SOURCE_ROOT;

std::string ReadText(const fs::path& Path)
{
    std::ifstream File(Path);
    std::stringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

std::vector<std::string> Words(const std::string& Line)
{
    std::istringstream Stream(Line);
    std::vector<std::string> Result;
    for (std::string Word; Stream >> Word;)
        Result.push_back(Word);
    return Result;
}

// The parts in the page's order, bottom first, each with the parts it names.
struct FLayerMap {
    std::vector<std::string> Order;
    std::map<std::string, PartSet> Uses;
};

// The first fenced block below the heading "## The order of the parts"; empty when there is none. A line names a
// part and the parts it uses.
FLayerMap ReadMap(const std::string& Page)
{
    FLayerMap Map;
    const std::size_t Heading = Page.find("\n## The order of the parts\n");
    if (Heading == std::string::npos)
        return Map;
    const std::size_t Open = Page.find("\n```\n", Heading);
    const std::size_t Close = Page.find("\n```\n", Open + 1);
    if (Open == std::string::npos || Close == std::string::npos)
        return Map;
    std::istringstream Block(Page.substr(Open + 5, Close - Open - 5));
    for (std::string Line; std::getline(Block, Line);) {
        const std::vector<std::string> Parts = Words(Line);
        if (Parts.empty())
            continue;
        // An indented line goes on with the line above it.
        if (Line.front() == ' ' && !Map.Order.empty()) {
            Map.Uses[Map.Order.back()].insert(Parts.begin(), Parts.end());
            continue;
        }
        Map.Order.push_back(Parts.front());
        Map.Uses[Parts.front()] = PartSet(Parts.begin() + 1, Parts.end());
    }
    return Map;
}

bool IsSkipped(const fs::path& Relative)
{
    const std::string First = Relative.begin()->string();
    return First == "Tests" || First == "node_modules" || First.starts_with("build") || First.starts_with(".");
}

// Every folder of the tree outside the tests whose list makes a layer, with its target's name and the names it
// links.
struct FBuiltPart {
    std::string Target;
    std::vector<std::string> Links;
};

std::map<std::string, FBuiltPart> ReadBuiltParts()
{
    std::map<std::string, FBuiltPart> Parts;
    const std::regex Layer(R"(velora_add_layer\(([^)]*)\))");
    for (auto It = fs::recursive_directory_iterator(Root); It != fs::recursive_directory_iterator(); ++It) {
        const fs::path Relative = fs::relative(It->path(), Root);
        if (It->is_directory() && IsSkipped(Relative)) {
            It.disable_recursion_pending();
            continue;
        }
        if (It->path().filename() != "CMakeLists.txt")
            continue;
        const std::string Text = ReadText(It->path());
        std::smatch Match;
        if (!std::regex_search(Text, Match, Layer))
            continue;
        std::vector<std::string> Arguments = Words(Match[1].str());
        FBuiltPart Part{Arguments.front(), {}};
        for (auto Word = Arguments.begin() + 1; Word != Arguments.end(); ++Word)
            if (*Word != "PUBLIC" && *Word != "PRIVATE")
                Part.Links.push_back(*Word);
        Parts[Relative.parent_path().generic_string()] = Part;
    }
    return Parts;
}

// How a part's headers are included: from the layer's root, which for the application's own layers is below
// Source/.
std::string IncludePrefix(const std::string& Part)
{
    return Part.starts_with("Source/") ? Part.substr(7) : Part;
}

PartSet Below(const FLayerMap& Map, const std::string& Part)
{
    PartSet Result;
    std::vector<std::string> Open(Map.Uses.at(Part).begin(), Map.Uses.at(Part).end());
    while (!Open.empty()) {
        const std::string Next = Open.back();
        Open.pop_back();
        if (!Result.insert(Next).second || !Map.Uses.contains(Next))
            continue;
        Open.insert(Open.end(), Map.Uses.at(Next).begin(), Map.Uses.at(Next).end());
    }
    return Result;
}

class LayerMap : public testing::Test {
protected:
    const FLayerMap Map = ReadMap(ReadText(Root / "Docs/Architecture.md"));
    const std::map<std::string, FBuiltPart> Built = ReadBuiltParts();

    // The part whose headers an include line names, or empty for one outside every part.
    std::string PartOfInclude(const std::string& Include) const
    {
        std::string Best;
        for (const std::string& Part : Map.Order) {
            const std::string Prefix = IncludePrefix(Part) + "/";
            if (Include.starts_with(Prefix) && Prefix.size() > IncludePrefix(Best).size() + 1)
                Best = Part;
        }
        return Best;
    }

    // The parts that the sources of a part include, each with the first line that does.
    std::map<std::string, std::string> IncludedParts(const std::string& Part) const
    {
        std::map<std::string, std::string> Result;
        const std::regex Include(R"re(^#include\s+"([^"]+)")re");
        for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Root / Part)) {
            const std::string Extension = Entry.path().extension().string();
            if (!Entry.is_regular_file() || (Extension != ".cpp" && Extension != ".h"))
                continue;
            std::ifstream File(Entry.path());
            int Number = 0;
            for (std::string Line; std::getline(File, Line);) {
                ++Number;
                std::smatch Match;
                if (!std::regex_search(Line, Match, Include))
                    continue;
                const std::string Target = PartOfInclude(Match[1].str());
                if (!Target.empty() && Target != Part)
                    Result.try_emplace(Target, fs::relative(Entry.path(), Root).generic_string() + ":" +
                                                   std::to_string(Number) + " includes " + Match[1].str());
            }
        }
        return Result;
    }
};

TEST_F(LayerMap, NamesEachPartOnceAndOnlyPartsBelowIt)
{
    ASSERT_FALSE(Map.Order.empty()) << "Docs/Architecture.md has no block under \"## The order of the parts\"";
    PartSet Seen;
    for (const std::string& Part : Map.Order) {
        EXPECT_TRUE(Seen.insert(Part).second) << Part << " stands twice in the map";
        for (const std::string& Used : Map.Uses.at(Part))
            EXPECT_TRUE(Seen.contains(Used) && Used != Part)
                << Part << " names " << Used << ", which does not stand above it in the map";
    }
}

TEST_F(LayerMap, IsTheBuildsListOfLayersAndTheirLinks)
{
    std::map<std::string, std::string> PartOfTarget;
    for (const auto& [Part, Layer] : Built)
        PartOfTarget[Layer.Target] = Part;
    for (const auto& [Part, Layer] : Built) {
        ASSERT_TRUE(Map.Uses.contains(Part)) << "the layer " << Layer.Target << " (" << Part << ") is not in the map";
        PartSet Linked;
        for (const std::string& Link : Layer.Links)
            if (PartOfTarget.contains(Link))
                Linked.insert(PartOfTarget.at(Link));
        EXPECT_EQ(Linked, Map.Uses.at(Part)) << "the map and " << Part << "/CMakeLists.txt differ";
    }
    for (const std::string& Part : Map.Order)
        EXPECT_TRUE(Built.contains(Part)) << Part << " is in the map but the build makes no layer of it";
}

TEST_F(LayerMap, EveryIncludePointsDownAndEveryNamedPartIsIncluded)
{
    for (const std::string& Part : Map.Order) {
        if (!fs::is_directory(Root / Part))
            continue;
        const PartSet Allowed = Below(Map, Part);
        const std::map<std::string, std::string> Included = IncludedParts(Part);
        for (const auto& [Target, Where] : Included)
            EXPECT_TRUE(Allowed.contains(Target)) << Where << ", which the map does not put below " << Part;
        for (const std::string& Used : Map.Uses.at(Part))
            EXPECT_TRUE(Included.contains(Used)) << Part << " links " << Used << " but includes none of it";
    }
}

} // namespace
