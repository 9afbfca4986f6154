#pragma once

#include "Platform/Core/Math.h"

#include <array>
#include <cstdint>

// Low-discrepancy samples for one pixel: each pair of dimensions is a scrambled and shuffled (0, 2) sequence, so the
// samples of a pixel cover the square evenly, neighbouring pixels do not repeat one another and any sample count
// works. The same pixel, sample and dimension always give the same value, so pictures are repeatable.
class TraceSampler {
public:
    TraceSampler(std::uint32_t PixelSeed, std::uint32_t InSample)
        : Seed(Hash(PixelSeed)), ReversedSample(ReverseBits(InSample))
    {
    }

    FVector2f Next2D()
    {
        const std::uint32_t Dimension = Hash(Seed ^ Hash(NextDimension++ * 0x9E3779B9U));
        const std::uint32_t Index = ScrambleReversed(ReversedSample, Dimension);
        // The first dimension of the sequence is the reversed index, and a scramble begins by reversing.
        const std::uint32_t X = ScrambleReversed(Index, Hash(Dimension ^ 0x68BC21EBU));
        const std::uint32_t Y = ScrambleReversed(ReversedSecondDimension(Index), Hash(Dimension ^ 0x02E5BE93U));
        return {ToUnit(X), ToUnit(Y)};
    }

    // The first of the pair that Next2D would give, without working out the second.
    float Next1D()
    {
        const std::uint32_t Dimension = Hash(Seed ^ Hash(NextDimension++ * 0x9E3779B9U));
        const std::uint32_t Index = ScrambleReversed(ReversedSample, Dimension);
        return ToUnit(ScrambleReversed(Index, Hash(Dimension ^ 0x68BC21EBU)));
    }

    static std::uint32_t Hash(std::uint32_t Value)
    {
        Value ^= Value >> 16;
        Value *= 0x7FEB352DU;
        Value ^= Value >> 15;
        Value *= 0x846CA68BU;
        Value ^= Value >> 16;
        return Value;
    }

private:
    static float ToUnit(std::uint32_t Bits)
    {
        return std::min(static_cast<float>(Bits >> 8) * 0x1p-24f, 0x1.fffffep-1f);
    }

    static constexpr std::uint32_t ReverseBits(std::uint32_t Value)
    {
        Value = (Value << 16) | (Value >> 16);
        Value = ((Value & 0x00FF00FFU) << 8) | ((Value & 0xFF00FF00U) >> 8);
        Value = ((Value & 0x0F0F0F0FU) << 4) | ((Value & 0xF0F0F0F0U) >> 4);
        Value = ((Value & 0x33333333U) << 2) | ((Value & 0xCCCCCCCCU) >> 2);
        Value = ((Value & 0x55555555U) << 1) | ((Value & 0xAAAAAAAAU) >> 1);
        return Value;
    }

    // The second dimension of the Sobol sequence, as a fraction of 2 to the 32 with its bits in reverse order: the
    // directions of the index's set bits, combined a byte at a time.
    static std::uint32_t ReversedSecondDimension(std::uint32_t Index)
    {
        using FTable = std::array<std::array<std::uint32_t, 256>, 4>;
        static constexpr FTable Table = [] {
            std::array<std::uint32_t, 32> Directions{};
            std::uint32_t Direction = 1U << 31;
            for (std::uint32_t& Each : Directions) {
                Each = Direction;
                Direction ^= Direction >> 1;
            }
            FTable Made{};
            for (int Byte = 0; Byte < 4; ++Byte)
                for (std::uint32_t Value = 0; Value < 256; ++Value)
                    for (int Bit = 0; Bit < 8; ++Bit)
                        if (Value & (1U << Bit))
                            Made[Byte][Value] ^= ReverseBits(Directions[Byte * 8 + Bit]);
            return Made;
        }();
        return Table[0][Index & 0xFFU] ^ Table[1][(Index >> 8) & 0xFFU] ^ Table[2][(Index >> 16) & 0xFFU] ^
               Table[3][Index >> 24];
    }

    // A nested uniform scramble of the bits, from the highest down, by a hash that only mixes upwards; of a value
    // whose bits are given in reverse order.
    static std::uint32_t ScrambleReversed(std::uint32_t Value, std::uint32_t Key)
    {
        Value += Key;
        Value ^= Value * 0x6C50B47CU;
        Value ^= Value * 0xB82F1E52U;
        Value ^= Value * 0xC7AFE638U;
        Value ^= Value * 0x8D22F6E6U;
        return ReverseBits(Value);
    }

    std::uint32_t Seed;
    std::uint32_t ReversedSample;
    std::uint32_t NextDimension = 0;
};
