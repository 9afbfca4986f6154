#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Library/LibraryModule.h"
#include "Tests/Fuzz/FuzzTarget.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

// The service's replies as the application reads them: a signed-in library and user centre ask a scripted server,
// which answers every request with the input as its body.
namespace {

class ReplyClient : public ServiceFixture {
public:
    ReplyClient()
    {
        auto* Managers = World->SpawnActor<AActor>();
        Managers->CreateComponent<ULibraryModule>()->RegisterComponent();
        Managers->CreateComponent<UCenterModule>()->RegisterComponent();
        SignIn();
    }

    void Read(QByteArrayView Body, int Reader)
    {
        Server.Reply = ScriptedServer::Http(Body.toByteArray());
        ULibraryModule& Library = *ULibraryModule::Get();
        UCenterModule& Center = *UCenterModule::Get();
        switch (Reader) {
        case 0: {
            auto Request = std::make_shared<LibraryClassResponse>();
            Request->ClassID = "9";
            Await(Library.LoadContentClass(Request));
            break;
        }
        case 1:
            Await(Library.LoadContentFavorite(std::make_shared<LibraryFavoriteResponse>()));
            break;
        case 2:
            Await(Library.LoadContentPrivate(std::make_shared<LibraryPrivateResponse>()));
            break;
        case 3: {
            bool bDone = false;
            Library.LoadDir().Bind(this, [&bDone](const QString&) { bDone = true; });
            WaitUntil([&bDone] { return bDone; });
            break;
        }
        case 4: {
            bool bDone = false;
            // A model asked for before is answered from memory, so each asks for another.
            Library.GetDetail(QString::number(++DetailNumber))
                .Bind(this, [&bDone](const QString&, const FLibraryDetail*) { bDone = true; });
            WaitUntil([&bDone] { return bDone; });
            break;
        }
        case 5: {
            auto Request = std::make_shared<CenterContentResponse>();
            Request->PanelType = static_cast<ECenterPanelType>(1 + Body.size() % 4);
            Await(Center.LoadContent(Request));
            break;
        }
        case 6: {
            auto Request = std::make_shared<CenterDirTreeResponse>();
            Request->DirType = static_cast<ECenterPanelType>(1 + Body.size() % 4);
            Await(Center.LoadDir(Request));
            break;
        }
        case 7:
            Await(Center.LoadSaveDirs(std::make_shared<CenterSaveDirResponse>()));
            break;
        case 8: {
            auto Request = std::make_shared<CenterDirResponse>();
            Request->PanelType = ECenterPanelType::Solution;
            Request->DirName = "新建";
            Await(Center.NewDir(Request));
            break;
        }
        case 9:
            Await(Center.GetMaterialDetail("3"));
            break;
        case 10:
            Await(User->Logout());
            if (!User->IsSignedIn())
                Await(User->Login("alice", "secret"));
            break;
        }
        // A sign-in that the reply ended is made again, so that the next input starts alike.
        if (!User->IsSignedIn()) {
            Server.Reply = ScriptedServer::Http("{}");
            SignIn();
        }
    }

    void ForgetRequests() { Server.Requests.clear(); }

private:
    void TestBody() override {}

    int DetailNumber = 0;
};

ReplyClient* Client = nullptr;

} // namespace

void FuzzSetUp()
{
    static ReplyClient Running;
    Client = &Running;
}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 11);
    Client->Read(Rest, Reader);
    // What the server heard is of no use to a later input, and would fill the memory of a long run.
    Client->ForgetRequests();
}
