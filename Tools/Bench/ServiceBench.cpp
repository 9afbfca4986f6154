#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Service/Store/Items.h"
#include "Tests/Service/Support/ServiceClient.h"
#include "Tests/Service/Support/ServiceProcess.h"
#include "Tests/Service/Support/SlowClients.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

double PeakMegabytes(const QProcess& Process)
{
    const QString Status = Files::ReadText(QString("/proc/%1/status").arg(Process.processId())).value_or("");
    return QRegularExpression(R"(VmHWM:\s*(\d+) kB)").match(Status).captured(1).toDouble() / 1024;
}

// Gives the number of errors.
int SignInAndSave(ServiceClient Client, const std::string& Name, const std::string& Request)
{
    constexpr int SaveCount = 200;
    int Errors = Client.SignIn(Name)["err_code"] != 0;
    for (int Round = 0; Round < SaveCount; ++Round)
        Errors += Client.Post("/Velora-fileCreate", Request).Envelope()["err_code"] != 0;
    return Errors;
}

// 32 clients, each saving 200 solutions of 200 KB.
void Save(benchmark::State& State)
{
    constexpr int ClientCount = 32;
    const QTemporaryDir DataDir;
    const ServiceProcess Service(DataDir.path());
    const std::string Request = Json{{"dir_id", "1"}, {"name", "方案"}, {"file", Config::RandomText(200 << 10)}}.dump();

    int Errors = 0;
    for (auto _ : State) {
        std::vector<std::future<int>> Clients;
        Clients.reserve(ClientCount);
        for (int Index = 0; Index < ClientCount; ++Index) {
            Clients.push_back(std::async(std::launch::async, SignInAndSave, ServiceClient{Service.GetOrigin()},
                                         "user" + std::to_string(Index), Request));
        }
        for (std::future<int>& Client : Clients)
            Errors += Client.get();
    }
    State.counters["Errors"] = Errors;
    State.counters["ServicePeakMB"] = PeakMegabytes(Service);
}

bool AddSolutions(const QString& DataDir, qint64 UserId, int Count)
{
    const std::string File(4096, 'x');
    const std::unique_ptr<Database> Records = Database::Open(DataDir);
    Transaction Db(*Records, EDatabaseAccess::Write);
    for (int Index = 0; Index < Count; ++Index) {
        const std::string Name = "方案 " + Config::RandomText(8).toStdString();
        Items::Add(Db, {UserId, EKind::Solution, RootFolderOf(EKind::Solution), Name, "CAD/logo.png", File});
    }
    return Db.Commit();
}

// One page out of 10,000 files, going through the orders and through pages from the first to the last.
void List(benchmark::State& State)
{
    constexpr int FileCount = 10'000;
    constexpr int PageSize = 20;
    constexpr int PageStride = 37;
    constexpr std::array Orders{"update_date desc", "update_date", "create_date desc",
                                "create_date",      "name",        "name desc"};
    const QTemporaryDir DataDir;
    const ServiceProcess Service(DataDir.path());
    ServiceClient Client{Service.GetOrigin()};
    if (Client.SignIn("ann")["err_code"] != 0 || !AddSolutions(DataDir.path(), 1, FileCount))
        return State.SkipWithError("The service could not be filled");

    int Round = 0;
    for (auto _ : State) {
        Json Reply =
            Client.Call("fileList", {{"dir_id", "1"},
                                     {"name", ""},
                                     {"curr_page", std::to_string(1 + Round * PageStride % (FileCount / PageSize))},
                                     {"page_count", std::to_string(PageSize)},
                                     {"order", Orders[Round % Orders.size()]}});
        if (Reply["count"] != FileCount || Reply["files"].size() != PageSize)
            State.SkipWithError("The page is wrong");
        ++Round;
    }
}

// A certificate for the loopback address, made in Folder; false when it could not be made.
bool MakeCertificate(const QString& Folder)
{
    return QProcess::execute("openssl", {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=studio",
                                         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", Folder + "/key.pem",
                                         "-out", Folder + "/cert.pem"}) == 0;
}

// The service's arguments to serve over TLS with the certificate that MakeCertificate made in Folder.
QStringList CertificateArguments(const QString& Folder)
{
    return {"--cert", Folder + "/cert.pem", "--key", Folder + "/key.pem"};
}

// Asks for a heartbeat Calls times, and gives the slowest and the mean answer, those over 100 ms and the errors.
void TimeHeartbeats(ServiceClient& Client, int Calls, benchmark::State& State)
{
    double SlowestMs = 0;
    double TotalMs = 0;
    int Errors = 0;
    int Late = 0;
    for (int Call = 0; Call < Calls; ++Call) {
        QElapsedTimer Clock;
        Clock.start();
        Errors += Client.Call("heart")["err_code"] != 0;
        const double Ms = static_cast<double>(Clock.nsecsElapsed()) / 1e6;
        SlowestMs = std::max(SlowestMs, Ms);
        TotalMs += Ms;
        Late += Ms > 100;
    }
    State.counters["SlowestMs"] = SlowestMs;
    State.counters["MeanMs"] = TotalMs / Calls;
    State.counters["Over100Ms"] = Late;
    State.counters["Errors"] = Errors;
}

// 1,000 clients that send nothing, or their heads or bodies a byte a second; meanwhile one signed-in client asks 300
// times. The slowest of its answers, plain and over TLS, and for comparison the same without the slow clients.
void AnswerAmidSlowClients(benchmark::State& State)
{
    constexpr int Calls = 300;
    const bool bTls = State.range(0) != 0;
    const auto SlowCount = static_cast<int>(State.range(1));
    // A connection is a descriptor on this side too.
    rlimit Descriptors{};
    getrlimit(RLIMIT_NOFILE, &Descriptors);
    Descriptors.rlim_cur = Descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &Descriptors);
    const QTemporaryDir Scratch;
    if (bTls && !MakeCertificate(Scratch.path()))
        return State.SkipWithError("No certificate");
    const ServiceProcess Service(Scratch.path() + "/Data", bTls ? CertificateArguments(Scratch.path()) : QStringList{});
    ServiceClient Client{.Origin = Service.GetOrigin(),
                         .TrustedCertificateFile = (Scratch.path() + "/cert.pem").toStdString()};
    if (Client.SignIn("ann")["err_code"] != 0)
        return State.SkipWithError("No sign-in");

    const SlowClients Slow(Service.GetOrigin(), SlowCount, std::chrono::seconds(1), false);
    for (auto _ : State)
        TimeHeartbeats(Client, Calls, State);
    State.counters["Reconnected"] = Slow.GetReopened();
}

// Loops that sign in to another account with wrong passwords as fast as the service answers them; they stop when
// the object goes.
class Guessers {
public:
    Guessers(const ServiceClient& Client, int Count)
    {
        for (int Index = 0; Index < Count; ++Index)
            Loops.emplace_back([this, Client, Index] {
                ServiceClient Guesser = Client;
                for (int Guess = 0; !bStop; ++Guess) {
                    const int Code = Guesser.SignIn("bob", "guess " + std::to_string(Index) + " " +
                                                               std::to_string(Guess))["err_code"];
                    ++(Code == 0 ? Admitted : Refused);
                }
            });
    }
    Guessers(const Guessers&) = delete;
    Guessers& operator=(const Guessers&) = delete;
    ~Guessers()
    {
        bStop = true;
        for (std::thread& Loop : Loops)
            Loop.join();
    }

    int GetGuesses() const { return Admitted + Refused; }
    int GetAdmitted() const { return Admitted; }

private:
    std::atomic<bool> bStop = false;
    std::atomic<int> Admitted = 0;
    std::atomic<int> Refused = 0;
    std::vector<std::thread> Loops;
};

// 32 loops guess the password of one account as fast as they can; meanwhile one signed-in client asks 300 times. The
// slowest and mean of its answers, plain and over TLS, and for comparison the same without the guessing.
void AnswerAmidGuessing(benchmark::State& State)
{
    constexpr int Calls = 300;
    const bool bTls = State.range(0) != 0;
    const auto GuesserCount = static_cast<int>(State.range(1));
    const QTemporaryDir Scratch;
    if (bTls && !MakeCertificate(Scratch.path()))
        return State.SkipWithError("No certificate");
    const ServiceProcess Service(Scratch.path() + "/Data", bTls ? CertificateArguments(Scratch.path()) : QStringList{});
    ServiceClient Client{.Origin = Service.GetOrigin(),
                         .TrustedCertificateFile = (Scratch.path() + "/cert.pem").toStdString()};
    if (ServiceClient Victim = Client; Victim.SignIn("bob")["err_code"] != 0 || Client.SignIn("ann")["err_code"] != 0)
        return State.SkipWithError("No sign-in");

    QElapsedTimer Guessing;
    const Guessers Loops(
        ServiceClient{.Origin = Client.Origin, .TrustedCertificateFile = Client.TrustedCertificateFile}, GuesserCount);
    Guessing.start();
    for (auto _ : State)
        TimeHeartbeats(Client, Calls, State);
    State.counters["GuessesPerSecond"] = Loops.GetGuesses() / (static_cast<double>(Guessing.elapsed()) / 1e3);
    State.counters["GuessesAdmitted"] = Loops.GetAdmitted();
}

} // namespace

BENCHMARK(AnswerAmidGuessing)
    ->Name("Service/AnswerAmidGuessing")
    ->ArgNames({"tls", "guessers"})
    ->ArgsProduct({{0, 1}, {0, 32}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(AnswerAmidSlowClients)
    ->Name("Service/AnswerAmidSlowClients")
    ->ArgNames({"tls", "slow"})
    ->ArgsProduct({{0, 1}, {0, 1000}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(Save)->Name("Service/Save")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(List)->Name("Service/List")->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
