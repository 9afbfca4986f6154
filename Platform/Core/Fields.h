#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Little-endian fields of our own binary formats: the packs, and the models that the reader process sends back.
static_assert(std::endian::native == std::endian::little);

class FieldWriter {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Put(const T& Value)
    {
        Bytes.append(reinterpret_cast<const char*>(&Value), sizeof(T));
    }
    void PutBytes(QByteArrayView Data)
    {
        Put(static_cast<std::uint32_t>(Data.size()));
        Bytes.append(Data);
    }
    void PutText(const QString& Text) { PutBytes(Text.toUtf8()); }

    QByteArray Bytes;
};

// Every read past the end fails, and after a failure every read gives zeros and Ok stays false.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView InData) : Data(InData) {}

    template <class T>
        requires std::is_trivially_copyable_v<T>
    T Get()
    {
        T Value{};
        if (Take(sizeof(T)))
            std::memcpy(&Value, Data.data() + Position - sizeof(T), sizeof(T));
        return Value;
    }
    QByteArrayView GetBytes()
    {
        const auto Size = Get<std::uint32_t>();
        return Take(Size) ? Data.sliced(Position - Size, Size) : QByteArrayView();
    }
    QString GetText() { return QString::fromUtf8(GetBytes()); }

    // A count of items of at least MinItemSize bytes each, which the rest of the data can hold; else 0 and a failure.
    std::uint32_t GetCount(std::size_t MinItemSize)
    {
        const auto Count = Get<std::uint32_t>();
        if (Count * std::max<std::size_t>(MinItemSize, 1) > Remaining())
            bOk = false;
        return bOk ? Count : 0;
    }

    std::size_t Remaining() const { return bOk ? static_cast<std::size_t>(Data.size()) - Position : 0; }
    bool Ok() const { return bOk; }
    bool AtEnd() const { return bOk && Remaining() == 0; }

private:
    bool Take(std::size_t Size)
    {
        bOk = bOk && Size <= Remaining();
        if (bOk)
            Position += Size;
        return bOk;
    }

    QByteArrayView Data;
    std::size_t Position = 0;
    bool bOk = true;
};
