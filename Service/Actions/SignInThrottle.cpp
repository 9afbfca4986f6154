#include "Service/Actions/SignInThrottle.h"

#include <algorithm>

namespace {

using namespace std::chrono_literals;

constexpr auto FirstDelay = 2s;
constexpr auto LongestDelay = std::chrono::seconds(15min);
// Failures older than this are forgotten.
constexpr auto Memory = std::chrono::seconds(1h);
constexpr auto SlotPatience = 10s;
// A flood of names or addresses is forgotten sooner than it fills the memory.
constexpr std::size_t MostRecords = 100'000;

// Names differ only in the case of their letters.
std::string Folded(std::string Name)
{
    std::ranges::transform(Name, Name.begin(), [](unsigned char Letter) { return std::tolower(Letter); });
    return Name;
}

} // namespace

SignInThrottle& SignInThrottle::Get()
{
    static SignInThrottle Instance;
    return Instance;
}

std::optional<std::chrono::seconds> SignInThrottle::Wait(const std::string& Account, const std::string& Address)
{
    const Clock::time_point Now = Clock::now();
    const std::lock_guard Held(Lock);
    const std::string Name = Folded(Account);
    const auto Own = OwnAddresses.find(Name);
    const bool bOwnAddress = Own != OwnAddresses.end() && std::ranges::find(Own->second, Address) != Own->second.end();
    Clock::time_point Until = Now;
    for (const auto& [Records, Key] : {std::pair{&Accounts, Name}, std::pair{&Addresses, Address}})
        if (const auto Found = Records->find(Key); Found != Records->end() && !(Records == &Accounts && bOwnAddress))
            Until = std::max(Until, Found->second.BlockedUntil);
    if (Until <= Now)
        return std::nullopt;
    return std::chrono::ceil<std::chrono::seconds>(Until - Now);
}

void SignInThrottle::Failed(const std::string& Account, const std::string& Address)
{
    const Clock::time_point Now = Clock::now();
    const std::lock_guard Held(Lock);
    Count(Accounts, Folded(Account), FreeAccountFailures, Now);
    Count(Addresses, Address, FreeAddressFailures, Now);
}

void SignInThrottle::Succeeded(const std::string& Account, const std::string& Address)
{
    const std::lock_guard Held(Lock);
    // The failures stay, for the strangers who made them; here they no longer count.
    const std::string Name = Folded(Account);
    if (OwnAddresses.size() >= MostRecords)
        OwnAddresses.clear();
    std::vector<std::string>& Own = OwnAddresses[Name];
    std::erase(Own, Address);
    if (Own.size() >= MostOwnAddresses)
        Own.erase(Own.begin());
    Own.push_back(Address);
}

void SignInThrottle::Count(FRecords& Records, const std::string& Key, int FreeFailures, Clock::time_point Now)
{
    if (Records.size() >= MostRecords)
        Forget(Records, Now);
    FRecord& Record = Records[Key];
    if (Now - Record.Last > Memory)
        Record.Failures = 0;
    Record.Last = Now;
    const int Beyond = ++Record.Failures - FreeFailures;
    if (Beyond < 0)
        return;
    const auto Delay = std::min<Clock::duration>(FirstDelay * (1LL << std::min(Beyond, 20)), LongestDelay);
    Record.BlockedUntil = Now + Delay;
}

void SignInThrottle::Forget(FRecords& Records, Clock::time_point Now)
{
    std::erase_if(Records, [Now](const auto& Entry) {
        return Now - Entry.second.Last > Memory && Entry.second.BlockedUntil < Now;
    });
    if (Records.size() >= MostRecords)
        Records.clear();
}

SignInThrottle::FSlot SignInThrottle::TakeHashingSlot()
{
    std::unique_lock Held(Lock);
    if (HashingNow + WaitingNow >= MostSigningIn)
        return FSlot(nullptr);
    ++WaitingNow;
    const bool bFree = SlotFreed.wait_for(Held, SlotPatience, [this] { return HashingNow < HashingSlots; });
    --WaitingNow;
    if (!bFree)
        return FSlot(nullptr);
    ++HashingNow;
    return FSlot(this);
}

SignInThrottle::FSlot::~FSlot()
{
    if (!Owner)
        return;
    {
        const std::lock_guard Held(Owner->Lock);
        --Owner->HashingNow;
    }
    Owner->SlotFreed.notify_one();
}
