#pragma once

#include "Platform/Core/Paths.h"
#include "Service/Database/Database.h"
#include "Tests/Service/Support/ServiceClient.h"
#include "Tests/Service/Support/ServiceProcess.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER(Succeeds, "")
{
    return arg["err_code"] == 0;
}

MATCHER_P(FailsWith, Code, "")
{
    return arg["err_code"] == Code && !arg.value("err_msg", "").empty();
}

// One member of each object of a list.
inline std::vector<std::string> Column(const Json& Rows, const char* Key)
{
    std::vector<std::string> Values;
    for (const Json& Row : Rows)
        Values.push_back(Row.at(Key));
    return Values;
}

inline Json PageOf(const Json& FolderId, const Json& Overrides = Json::object())
{
    Json Parameters{{"dir_id", FolderId}, {"name", ""}, {"curr_page", "1"}, {"page_count", "20"}, {"order", "name"}};
    Parameters.update(Overrides);
    return Parameters;
}

inline Json NewSolution(const std::string& Name, const Json& FolderId = "1", const std::string& File = "text")
{
    return {{"dir_id", FolderId}, {"name", Name}, {"logo", "CAD/a.png"}, {"file", File}, {"zip_type", "gzip"}};
}

// A running service with one user signed in.
class ServiceFixture : public testing::Test {
protected:
    ServiceClient SignedIn(const std::string& Name) const
    {
        ServiceClient Client = Visitor;
        EXPECT_THAT(Client.SignIn(Name), Succeeds());
        return Client;
    }

    // Works on the records beside the running service, as an administrator's tool would.
    void EditRecords(const std::function<void(Transaction&)>& Edit) const
    {
        const std::unique_ptr<Database> Records = Database::Open(DataDir);
        Transaction Db(*Records, EDatabaseAccess::Write);
        Edit(Db);
        EXPECT_TRUE(Db.Commit());
    }

    Json Save(const std::string& Name, const Json& FolderId = "1", const std::string& File = "text") const
    {
        return Ann.Call("fileCreate", NewSolution(Name, FolderId, File)).at("files").at("file_id");
    }

    Json MakeFolder(const std::string& Name, const Json& ParentId = "1") const
    {
        return Ann.Call("dirCreate", {{"parent_dir_id", ParentId}, {"dir_name", Name}}).at("dir_id");
    }

    static constexpr qint64 AnnsId = 1;
    // The records live in a folder of the test's own, whatever the project folder is.
    const QTemporaryDir Scratch;
    const QString DataDir = Scratch.path() + "/Data";
    ServiceProcess Service{DataDir};
    const ServiceClient Visitor{Service.GetOrigin()};
    ServiceClient Ann = SignedIn("ann");
};
