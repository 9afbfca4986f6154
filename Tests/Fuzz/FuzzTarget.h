#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

// A fuzz target: one function that takes any bytes and must neither crash, hang nor misbehave under the sanitizers.
// Each target defines the two functions; FuzzSetUp runs once, before the first input.
void FuzzSetUp();
void FuzzOne(QByteArrayView Data);

// The input's first byte picks one of Count readers; the rest is what that reader is given.
struct FFuzzChoice {
    int Reader = 0;
    QByteArrayView Rest;
};

inline FFuzzChoice ChooseReader(QByteArrayView Data, int Count)
{
    if (Data.isEmpty())
        return {0, Data};
    return {static_cast<std::uint8_t>(Data.front()) % Count, Data.sliced(1)};
}
