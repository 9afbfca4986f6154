#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Slows down the guessing of passwords. Past a few failures an account, and past more an address, is refused at once
// for a time that doubles with each further failure, so a guess costs the service no hashing and holds up no one.
// An account's wait does not hold at an address from which it has signed in: a stranger who guesses at a name would
// otherwise keep its owner out for as long as the guessing went on. Hashing itself is done by a few requests at a
// time, so that sign-ins cannot take every worker. Any number of threads may call it at once.
class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;

    // The time to wait before this account may try again from that address; nothing when it may try now.
    std::optional<std::chrono::seconds> Wait(const std::string& Account, const std::string& Address);
    void Failed(const std::string& Account, const std::string& Address);
    void Succeeded(const std::string& Account, const std::string& Address);

    // A place to hash a password, waited for a while; none when too many wait already. It is given back when the
    // result goes.
    class FSlot {
    public:
        explicit FSlot(SignInThrottle* Owner) : Owner(Owner) {}
        FSlot(FSlot&& Other) noexcept : Owner(std::exchange(Other.Owner, nullptr)) {}
        FSlot& operator=(FSlot&&) = delete;
        ~FSlot();
        explicit operator bool() const { return Owner != nullptr; }

    private:
        SignInThrottle* Owner;
    };
    FSlot TakeHashingSlot();

    static SignInThrottle& Get();

    // After so many failures in a row each further try waits.
    static constexpr int FreeAccountFailures = 5;
    static constexpr int FreeAddressFailures = 30;
    static constexpr int HashingSlots = 4;
    // Hashing or waiting to: the other workers stay for the rest of the service.
    static constexpr int MostSigningIn = 12;
    // The addresses remembered for each account, the latest ones.
    static constexpr std::size_t MostOwnAddresses = 8;

private:
    struct FRecord {
        int Failures = 0;
        Clock::time_point Last;
        Clock::time_point BlockedUntil;
    };
    using FRecords = std::map<std::string, FRecord>;

    static void Count(FRecords& Records, const std::string& Key, int FreeFailures, Clock::time_point Now);
    static void Forget(FRecords& Records, Clock::time_point Now);

    std::mutex Lock;
    FRecords Accounts;
    FRecords Addresses;
    std::map<std::string, std::vector<std::string>> OwnAddresses;
    std::condition_variable SlotFreed;
    int HashingNow = 0;
    int WaitingNow = 0;
};
