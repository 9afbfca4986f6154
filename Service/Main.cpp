#include "Platform/Core/Config.h"
#include "Platform/Core/Paths.h"
#include "Platform/Pak/PakKey.h"
#include "Platform/Signing/UrlSigning.h"
#include "Service/Http/HttpServer.h"
#include "Service/Http/Router.h"
#include "Service/Remote/RemoteHost.h"
#include "Service/Remote/SignallingSession.h"
#include "Service/Store/Accounts.h"
#include "Service/Store/Passwords.h"
#include "Service/Store/StarterLibrary.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

namespace {

int Fail(const char* Message)
{
    qWarning("%s", Message);
    return EXIT_FAILURE;
}

// Must come before the first thread, which inherits the mask. Gives a descriptor that the signals make readable.
int CatchExitSignals()
{
    sigset_t Signals;
    sigemptyset(&Signals);
    sigaddset(&Signals, SIGTERM);
    sigaddset(&Signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
    return signalfd(-1, &Signals, SFD_CLOEXEC);
}

void WaitForExit(int Signals, bool bExitWithStdin)
{
    std::array<pollfd, 2> Watched{{{Signals, POLLIN}, {bExitWithStdin ? STDIN_FILENO : -1, POLLIN}}};
    std::array<char, BUFSIZ> Ignored;
    while (true) {
        if (poll(Watched.data(), Watched.size(), -1) < 0)
            continue;
        if (Watched[0].revents || read(STDIN_FILENO, Ignored.data(), Ignored.size()) <= 0)
            return;
    }
}

// An empty library makes an empty product, so a new data folder starts with the one that ships with the service.
void SeedStarterLibrary(Database& Records, const QString& DataDir)
{
    const std::optional<FPakKey> Key = PakKey::GetConfigured();
    if (!Key) {
        qWarning("Without a pak key the starter library is left out");
        return;
    }
    StarterLibrary::SeedIfEmpty(Records, DataDir, Paths::ShippedDir() + "/Content/Starter", *Key);
}

// The address that the service hands out for uploads and pages: its setting, or on loopback where it listens. Never
// what a request says, which a client chooses.
std::optional<std::string> OwnAddress(const FListenSettings& Listen, const HttpServer& Server)
{
    QString Configured = Config::GetValue("ServerBaseUrl").trimmed();
    if (Configured.isEmpty())
        return Listen.IsLoopback() ? std::optional(Server.GetBaseUrl().toStdString()) : std::nullopt;
    if (!Configured.endsWith(u'/'))
        Configured += u'/';
    return Configured.toStdString();
}

// The viewer port of each key that streamed, kept in the records.
RemoteHost::FPortBook GetRemotePortBook(Database& Records)
{
    return {.Recall = [&Records](qint64 Owner, const std::string& UserKey) -> std::optional<int> {
                Transaction Db(Records, EDatabaseAccess::Read);
                const std::optional<qint64> Port =
                    Db.Number("SELECT port FROM remote_ports WHERE user_id = ? AND user_key = ?", Owner, UserKey);
                return Port && *Port > 0 && *Port < UINT16_MAX ? std::optional(static_cast<int>(*Port)) : std::nullopt;
            },
            .Remember =
                [&Records](const RemoteHost::FKnownPort& Known) {
                    Transaction Db(Records, EDatabaseAccess::Write);
                    Db.Run("INSERT OR REPLACE INTO remote_ports VALUES (?, ?, ?)", Known.Owner, Known.UserKey,
                           Known.Port);
                    if (!Db.Commit())
                        qWarning("The port of a remote viewing was not kept");
                }};
}

std::vector<RemoteHost::FKnownPort> GetKnownRemotePorts(Database& Records)
{
    Transaction Db(Records, EDatabaseAccess::Read);
    std::vector<RemoteHost::FKnownPort> Known;
    for (const Json& Row : Db.Rows("SELECT user_id AS owner, user_key, port FROM remote_ports")) {
        const Json& Port = Row["port"];
        if (Row["owner"].is_number_integer() && Row["user_key"].is_string() && Port.is_number_integer())
            Known.push_back({Row["owner"].get<qint64>(), Row["user_key"].get<std::string>(), Port.get<int>()});
    }
    return Known;
}

int Serve(const QCommandLineParser& Options)
{
    bool bNumber = false;
    const FListenSettings Listen{Options.value("listen"), Options.value("port").toUShort(&bNumber),
                                 Options.value("cert"), Options.value("key")};
    if (!bNumber)
        return Fail("--port needs a number from 0 to 65535");
    if (!Listen.IsLoopback() && !Listen.UsesTls())
        return Fail("Serving beyond loopback needs TLS: give --cert and --key");

    const int Signals = CatchExitSignals();
    const std::unique_ptr<Database> Records = Database::Open(Options.value("data"));
    if (!Records)
        return EXIT_FAILURE;
    if (!Options.isSet("no-starter-library"))
        SeedStarterLibrary(*Records, Options.value("data"));
    const std::unique_ptr<HttpServer> Server = HttpServer::Bind(Listen);
    if (!Server)
        return EXIT_FAILURE;
    const std::optional<std::string> BaseUrl = OwnAddress(Listen, *Server);
    if (!BaseUrl)
        return Fail("Serving beyond loopback needs the setting ServerBaseUrl, the address at which clients reach it");
    RemoteHost Remote(
        Listen.IsLoopback(),
        [&Records = *Records](const std::string& Cookie) {
            Transaction Db(Records, EDatabaseAccess::Read);
            return Accounts::FindSignedInUser(Db, Router::ReadLoginCookie(Cookie));
        },
        GetRemotePortBook(*Records));
    Remote.Reopen(GetKnownRemotePorts(*Records));
    const Router Routes(*Records, {.DataDir = Options.value("data"),
                                   .UrlSigningKey = UrlSigning::GetKey(),
                                   .bCreatesAccounts = Listen.IsLoopback(),
                                   .Remote = &Remote,
                                   .BaseUrl = *BaseUrl,
                                   .bSecure = Listen.UsesTls()});
    Server->Start(Routes);

    std::cout << "listening on " << Server->GetBaseUrl().toStdString() << std::endl;
    WaitForExit(Signals, Options.isSet("exit-with-stdin"));
    return EXIT_SUCCESS;
}

// A signalling server of its own, for a streamer on this machine, until a signal ends it.
int ServeSignalling(const QCommandLineParser& Options)
{
    bool bViewerNumber = false;
    bool bStreamerNumber = false;
    FSignallingSettings Settings;
    Settings.Ports = {Options.value("HttpPort").toUShort(&bViewerNumber),
                      Options.value("StreamerPort").toUShort(&bStreamerNumber)};
    if (!bViewerNumber || !bStreamerNumber)
        return Fail("--HttpPort and --StreamerPort need numbers from 1 to 65535");
    Settings.bEndsWithStreamer = false;
    Settings.StreamerWait = std::chrono::hours(24 * 365);
    const int Signals = CatchExitSignals();
    const std::unique_ptr<SignallingSession> Session = SignallingSession::Open(Settings);
    if (!Session)
        return Fail("Cannot listen on those ports");
    std::cout << "signalling on ports " << Settings.Ports.Viewer << " and " << Settings.Ports.Streamer << std::endl;
    WaitForExit(Signals, Options.isSet("exit-with-stdin"));
    return EXIT_SUCCESS;
}

// Never from the command line, which other users of the machine can read.
std::string ReadPassword()
{
    if (isatty(STDIN_FILENO)) {
        const char* Typed = getpass("Password: ");
        return Typed ? Typed : "";
    }
    std::string Line;
    std::getline(std::cin, Line);
    return Line;
}

int AddUser(const QString& DataDir, const std::string& Name)
{
    if (!Accounts::IsValidName(Name))
        return Fail("A name has 1 to 64 characters, no slash and no blank at either end");
    const std::string Password = ReadPassword();
    if (Password.empty())
        return Fail("The password must not be empty");

    const std::optional<std::string> Hash = Passwords::Hash(Password);
    const std::unique_ptr<Database> Records = Database::Open(DataDir);
    if (!Hash || !Records)
        return Fail("The account could not be stored");
    Transaction Db(*Records, EDatabaseAccess::Write);
    const bool bAdded = Accounts::Add(Db, Name, *Hash).has_value();
    if (!Db.Commit())
        return Fail("The account could not be stored");
    return bAdded ? EXIT_SUCCESS : Fail("That name is taken");
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    const QCoreApplication Application(ArgumentCount, Arguments);
    QCommandLineParser Options;
    Options.setApplicationDescription("The web service, object store and content server of VeloraCanvas.");
    Options.addHelpOption();
    Options.addOptions({
        {"data", "The folder that holds the records and files.", "DIR"},
        {"port", "The port to serve on; 0 picks a free one.", "N"},
        {"listen", "The address to serve on. Any but loopback needs TLS.", "ADDRESS", "127.0.0.1"},
        {"cert", "The TLS certificate chain, in PEM.", "FILE"},
        {"key", "The certificate's private key, in PEM.", "FILE"},
        {"exit-with-stdin", "Exit when the standard input closes."},
        {"no-starter-library", "Leave a new data folder's library empty."},
        {"HttpPort", "signalling: the port of the viewer page and of the viewers.", "N"},
        {"StreamerPort", "signalling: the port of the streamer.", "N"},
    });
    Options.addPositionalArgument("user add NAME", "Create an account, with the password from the standard input.",
                                  "[user add NAME]");
    Options.addPositionalArgument("signalling", "Serve remote viewing on --HttpPort and --StreamerPort alone.",
                                  "[signalling]");
    Options.process(Application);

    const QStringList Command = Options.positionalArguments();
    if (Command == QStringList{"signalling"})
        return ServeSignalling(Options);
    if (Options.value("data").isEmpty())
        return Fail("--data is missing; see --help");
    if (Command.isEmpty())
        return Serve(Options);
    if (Command.size() == 3 && Command[0] == "user" && Command[1] == "add")
        return AddUser(Options.value("data"), Command[2].toStdString());
    return Fail("Unknown command; see --help");
}
